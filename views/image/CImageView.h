#pragma once
// The two-dimensional series view: the window that shows one image of a segment's image set, or
// one frame of a multi-frame image or video object, through its own image-data graph, with the
// overlay drawers, measurements and cine playback on top. Every image cell of a pane is one.
// The operations are split by concern over CImageView*.cpp: construction and the shown object
// (CImageView.cpp, CImageViewShow.cpp), the cine state while cine does not play
// (CImageViewCineState.cpp), frames, values and drawers, drawing, and the answers of the load
// queue and the view context.
#include "app/core/CViewContext.h"
#include "core/geometry/Polygon.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameImageView.h"
#include "imagedata/FrameData.h"
#include "imagedata/ImageViewDataProvider.h"
#include "imagedata/WindowLevelPreset.h"
#include "studies/ViewLoadSources.h"
#include "views/bitmap/CBitmapView.h"
#include "views/base/ImagePosition.h"
#include "views/image/ShownImageHotRegions.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/IViewContext.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CMagnifierInfo;
class CMultipleViewPane;
class CQuantitativeAnalysis;
class CVideoPlayer;
struct CCreateContext;

namespace ImageData {
class Graph;
class Source;
class ViewSettings;
}

namespace odm {
class CShutter;
class CShutterBase;
class OverlayTileContainer;
class Series;
}

namespace views {
class CDrawer;
enum class DrawerKind : int;
struct ImageCurve;
}

// A frame computed ahead by the cine thread, waiting for display. Whoever holds the pointer owns
// the record; a slot holding one is emptied only by atomic exchange.
struct PreparedCineFrame {
    PreparedCineFrame() = default;
    ~PreparedCineFrame();
    PreparedCineFrame(const PreparedCineFrame&) = delete;
    PreparedCineFrame& operator=(const PreparedCineFrame&) = delete;

    // The frame source the frame was prepared for (0 frames of one image, 1 images of a row).
    std::int32_t frameSource = 0;
    // The cine clock time at which it was due.
    std::uint32_t dueTime = 0;
    // With frame source 1 the frame number, with frame source 0 the column of the image in the
    // segment row.
    std::int32_t column = 0;
    std::int32_t frameNumber = 0;
    utility::intrusive_ptr<odm::Image> image;
    // May be handed over to the view, which then clears this.
    utility::intrusive_ptr<ImageData::Graph> graph;
    ImageData::FrameData bitmap;
};

// Destroys the record a slot held and empties the slot, by atomic exchange.
void ReleasePreparedCineFrame(std::atomic<PreparedCineFrame*>& slot);

class CImageView : public CBitmapView,
                   public CViewContext,
                   public ImageData::ImageViewDataProvider,
                   public virtual OnDemandLoad::Queue::ImageView,
                   public ISegmentImageView,
                   public IViewContext,
                   public IFrameImageView {
public:
    using ImagePtr = utility::intrusive_ptr<odm::Image>;
    using SeriesPtr = utility::intrusive_ptr<odm::Series>;
    using ImagePosition = views::ImagePosition;

    // The cine fields of the view. The cine lock guards every field up to the paint thread id,
    // the hand-over lock the prepared frame, the video player's use and the video frames against
    // the cine thread. The hand-over lock is taken before the cine lock; the cine locks of two
    // views in the order of their addresses.
    struct CineState {
        CineState();
        ~CineState();
        CineState(const CineState&) = delete;
        CineState& operator=(const CineState&) = delete;

        std::recursive_mutex cineLock;
        // 0: frames of the shown image; 1: images of one row of the segment's image set.
        std::int32_t frameSource = 0;
        // The image position at which cine started; the shown object while cine plays.
        ImagePosition cineObject;
        // The image of the most recently prepared frame.
        ImagePosition lastFramePosition;
        std::uint32_t frameCount = 0;
        // The frame on screen, and the frame due at the start time.
        std::int32_t currentFrame = -1;
        std::int32_t startFrame = -1;
        // Cine clock times in milliseconds.
        std::uint32_t startTime = 0xffffffffU;
        std::uint32_t frameTime = 0xffffffffU;
        std::uint32_t lastUpdateTime = 0xffffffffU;
        // Milliseconds per frame; -1 is no rate, and cine cannot run.
        double framePeriod = -1.0;
        // The view's window/level, which the cine thread reads under the same lock.
        ImageData::WindowLevelPreset windowLevel;
        // 0 looping, 1 sweeping.
        std::int32_t sweepMode = 0;
        // 0 playing backward, 1 stopped, 2 playing forward.
        std::int32_t state = 1;
        // The direction of the current pass: 2 forward, 0 backward (1 while stopped).
        std::int32_t direction = 1;
        bool running = false;
        bool held = false;
        // A cine frame is about to be painted: the view's invalidations are ignored meanwhile.
        bool framePending = false;
        bool stepMode = false;
        // The thread running the synchronous repaint of a cine frame; 0 otherwise.
        std::uint32_t paintThreadId = 0;
        // The player of a video object; none until one is made.
        std::shared_ptr<CVideoPlayer> videoPlayer;
        ImageData::FrameData latestVideoFrame;
        ImageData::FrameData videoFrameInUse;
        // The numbers of the two video frames in their stream; -1 for none.
        std::int32_t latestVideoFrameNumber = -1;
        std::int32_t videoFrameInUseNumber = -1;
        std::recursive_mutex handOverLock;
        std::atomic<PreparedCineFrame*> preparedFrame{nullptr};
    };

    // The cine states.
    static constexpr std::int32_t kCineBackward = 0;
    static constexpr std::int32_t kCineStopped = 1;
    static constexpr std::int32_t kCineForward = 2;
    // The control id of an image view in its pane.
    static constexpr UINT kImageViewControlId = 99;

    CImageView();
    ~CImageView() override;

    // --- Overrides of the base view and the bitmap view ----------------------------------------
    IFrameImageView* AsFrameImageView() override { return this; }
    IFrameView* AsFrameView() override { return this; }
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::Image); }
    bool IsInteractionIdle() override { return CBitmapView::IsInteractionIdle(); }
    // Also what a segment asks when its view shows nothing any more.
    void ClearView(bool flag) override;
    void StopAndRelease() override;
    ImageData::Graph* CreateGraph() override;
    void ReleaseDisplayData() override;
    // An image view keeps every settings mark.
    bool IsMarkBlocked(std::uint32_t bits) override;

    // --- The bitmap-view data provider: the source is the shown image's ---------------------------
    // The view's graph, built over the shown image's source when `create` asks for it.
    ImageData::Graph* GetGraph(bool create) override;
    utility::intrusive_ptr<ImageData::Source> GetSource() override { return GetImageSource(); }
    // The shown image, which the view keeps while its graph reads it.
    ImageData::DisplayedImageDataProvider* GetDisplayedImage() override;

    // --- The image-view data provider ------------------------------------------------------------
    unsigned GetCurrentFrame(bool mapThroughMasks) override { return GetFrameIndex(mapThroughMasks); }
    void SetCurrentFrame(unsigned frameIndex) override
    {
        SetFrameIndex(static_cast<std::int32_t>(frameIndex), true, false);
    }

    // --- The view context -------------------------------------------------------------------------
    ImagePtr GetCurrentImage() override;
    SeriesPtr GetShownObject(bool throughImage) override;
    // How the images the view shows stand in key object selections: 2 when one of them is linked
    // to a selection (every image of the slab while the segment shows a slab, else the current
    // image), 0 when none is, when the view has no image or when its image is derived from source
    // images. The view offers no editing of the links, so 1 and 3 are never answered.
    int GetKeyObjectState();

    // --- The image view's load queue --------------------------------------------------------------
    odm::SeriesSubset GetViewImageSelection() override;
    bool ShowsNothing() override;
    bool IsCinePlaying() override;
    bool IsCineRunning() override;
    bool HasValueRangeOverride() override;
    bool CompanionHasRangeSource() override;
    bool IsSelectedViewOfPane() override;
    bool IsImageEntryModeOn() override;
    Images GetImageEntryOfView() override;
    bool VisitImageSet(const std::function<void(Images& entries)>& visit) override;
    std::vector<OnDemandLoad::Queue::ObjectPtr> GetPresentationStates(const ImagePtr& image) override;
    std::set<std::string> GetAnnotationSourceUIDs(const ImagePtr& image) override;
    bool PrefetchesSeriesOf(const ImagePtr& image) override;

    // --- What a segment asks of an image view ------------------------------------------------------
    // The segments ask through const views, while the view's own answers to the same questions
    // are not const (they read under the cine lock or answer the load queue and the view
    // context too); these give those answers, so the derived views override the view's own.
    ImagePtr GetCurrentImage() const final;
    bool IsCinePlaying() const final;
    bool IsCineRunning() const final;
    bool IsSubtractionOn() const final;
    bool IsInMammoFrame() const final;
    std::int32_t GetFrameCount() const final;
    std::int32_t GetCineFrame() const final;
    std::int32_t GetCineFrameCount() const final;
    // The frame the view's data shows (not mapped through the subtraction's frame list).
    std::int32_t GetCurrentFrame() const final;
    // The image of what GetShownObject gives, and its position in the segment's table.
    ImagePtr GetShownImage() const override;
    PackedPosition GetShownFramePosition() const override;
    // A first show starts the view's cine afresh; later ones keep it.
    void ShowImage(const ImagePtr& image, PackedPosition position, std::uint32_t flags,
                   const ImageData::ViewSettings& settings, bool firstShow) override;
    // Cine moves on to the object: the view's settings and its cine go with it.
    void ShowObject(const ImagePtr& image, PackedPosition position, std::uint32_t flags) override;
    void ShowObjectAtFrame(const ImagePtr& image, std::int32_t frame, bool keepViewSettings, bool frameFlag) override;
    void SelectFrame(std::int32_t frame, bool redraw, bool frameFlag) override;
    double GetCineFramePeriod() const override;
    // The frames of a shown image of more than one frame; false otherwise.
    [[nodiscard]] bool GetFrameScrollInfo(SCROLLINFO& frames) const override;
    // The current series as the view context gives it, when it is a series of the object model.
    utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const override;

    // --- The virtual operations the image view adds ---------------------------------------------
    // The subtraction state stored in the shown image, taken and written back.
    virtual bool ApplySubtractionFromImage();
    virtual void StoreSubtractionInImage();
    // The window of the view.
    virtual double GetWindowCenter();
    virtual double GetWindowWidth();
    virtual int GetWindowShape();
    // Showing an image; nothing happens for an empty position.
    virtual void ShowObjectWithSettings(const ImagePosition& position, std::int32_t frameIndex,
                                        const ImageData::ViewSettings* settings, bool keepCine);
    virtual void ShowObject(const ImagePosition& position, std::int32_t frameIndex, bool carrySettings, bool keepCine);
    // The view's graph, owned; SetGraph takes a reference to the given one.
    virtual void ReleaseGraph();
    virtual void SetGraph(ImageData::Graph* graph);
    // The pixel value at a point, the linked view and the colour of an overlay.
    virtual bool GetPixelValueAt(const zolib::Point2& normalized, int& value);
    virtual CBaseView* FindLinkedView();
    virtual COLORREF GetOverlayColor(const odm::OverlayTileContainer* container);
    // The mouse tools of analysis ROIs, the cropping cube and the linked 3D view.
    virtual void OnAnalysisROIButtonDown(UINT flags, POINT point);
    virtual void OnAnalysisROIButtonUp(UINT flags, POINT point);
    virtual void OnAnalysisROIEditButtonDown(UINT flags, POINT point);
    virtual void OnAnalysisROIEditButtonUp(UINT flags, POINT point);
    virtual void OnCroppingCubeButtonDown(UINT flags, POINT point);
    virtual void OnCroppingCubeButtonUp(UINT flags, POINT point);
    virtual void OnLinked3DMoveButtonDown(UINT flags, POINT point);
    // A plain button-up (this and OnPlainButtonUpAgain) ends the press: the cursor-refresh flag
    // clears and the cursor is refreshed.
    virtual void OnPlainButtonUp(UINT flags, POINT point);
    // The press of the linked 3D view's zoom drag.
    virtual void OnLinked3DZoomButtonDown(UINT flags, POINT point);
    virtual void OnPlainButtonUpAgain(UINT flags, POINT point);

    // --- Lifetime ------------------------------------------------------------------------------------
    // From now on the view goes with its window (a view its pane made); otherwise its owner
    // deletes it.
    void SetDeletedWithWindow() { m_deletedWithWindow = true; }

    // --- Notifications ---------------------------------------------------------------------------------
    const NotificationMap& GetNotificationMap() const override;

    // --- The shown object -------------------------------------------------------------------------
    // Drops the shown image position (image, row and column) so that the next update shows what
    // the cell holds; the series, graph and picture stay.
    void ForgetShownObject() override;
    // The cine object while cine plays, else the shown image position.
    ImagePosition GetShownObject();
    const SeriesPtr& GetShownSeries() const { return m_shownSeries; }
    // The frame index, and a move to another frame of the shown image: a number outside the
    // frame range, or the current one, changes nothing.
    int GetFrameNumber() override { return static_cast<int>(GetFrameIndex(false)); }
    void SetFrameNumber(int frameNumber) override;
    // The image of the shown object.
    ImagePtr GetDataSourceImage() override { return GetShownObject().image; }
    // The smallest and largest stored value of the shown image.
    void GetValueRange(std::int32_t& minimum, std::int32_t& maximum) override;
    // 0 without a shown image; with subtraction on the subtracted frames.
    unsigned GetFrameCount();
    // The frame index; `mapped` maps it through the subtraction stage's frame list.
    unsigned GetFrameIndex(bool mapped);
    // The cached source of the shown image, found on first request.
    utility::intrusive_ptr<ImageData::Source> GetImageSource();
    // `settings` may be null.
    void ApplySettingsToShownImage(const ImageData::ViewSettings* settings);
    ImageData::Graph* GetViewGraph() const { return m_graph; }

    // --- Cine (the paths while cine does not play; the playing ones come with the cine threads) ---
    void SetupCine(bool resetPeriod);
    void StopCine(bool adopt) override;
    void SuspendCine(bool discard) override;
    void ResumeCine() override;
    bool SyncCineWithShownObject(const ImagePosition& position, bool adopt);
    void ClearPreparedCineFrames();
    void UnregisterFromCineThreads(bool fromDrawThread);
    std::int32_t GetCineFrame();
    std::uint32_t GetCineFrameCount() override;
    CineState& GetCineState() { return m_cine; }

    // --- Frames outside cine, values, display state, drawers and small answers -------------------
    // Only with a shown series, a shown image and a segment; an index at or beyond the frame
    // count shows the last frame.
    void GoToFrame(std::int32_t index) override;
    // Stored values to displayed (modality) values and back: the Centre forms convert absolute
    // values, the Width forms differences. Without a shown image the From forms round to the
    // nearest integer, halves away from zero.
    double ToDisplayCentre(double centre) override;
    double ToDisplayWidth(double width) override;
    double FromDisplayCentre(double centre) override;
    double FromDisplayWidth(double width) override;
    double RescaleValue(double value) override { return RescaleValue(value, true, true); }
    double RescaleValue(double value, bool applySlope, bool applyIntercept);
    // The shown image's linked image (the one that took its place) exists and shows values
    // derived by its own subtraction, so that the view's values are not the stored ones whose
    // range the series knows.
    bool HasDerivedLinkedData();
    bool StoreDisplayStateInImage(std::uint32_t flags) override;
    void CreateDrawers() override;
    bool AddDrawer(std::unique_ptr<views::CDrawer> drawer) override;
    UINT GetContextCommand() override;
    // False, after telling the user, when a QA ROI may not be drawn on the shown image.
    bool CheckQuantitativeAnalysisAllowed();
    bool MoveCropFaceFromView(POINT point);
    void CancelPolygonEdit() override;
    bool ApplyDeferredReload() override;
    std::wstring GetViewKindName() override;

    // --- Drawing ------------------------------------------------------------------------------------
    HRESULT DrawContent(CDC* dc, int drawState) override;
    HRESULT DrawBitmap(CDC* dc) override;
    HRESULT DrawBitmap(CDC* dc, int drawState);
    void DrawNoImageText(CDC* dc, const RECT& rect);
    void DrawVideoPlayButton(CDC* dc);
    bool PaintMagnifier(CDC* dc, CMagnifierInfo* info) override;
    bool BuildViewStateJson(Json::Value& json) override;
    void GetLoadProgress(std::uint64_t& done, std::uint64_t& total) override;
    bool CanPreserveContent() override;
    bool IsActionAvailable(int code) override;

    // --- Frames, values and drawers
    // A new drawer of that kind for the view, not yet added to it; null when the view makes none.
    virtual std::unique_ptr<views::CDrawer> CreateDrawer(views::DrawerKind kind);
    // The drawers die with the list: the remembered ones are forgotten first.
    void RemoveAllDrawers() override;
    // The view keeps a reference-line drawer and it is switched on.
    bool IsReferenceLineDrawerOn() const override;
    // The pen width and the shadow offset the overlays use in the view.
    virtual int GetOverlayLineWidth();
    virtual int GetOverlayShadowOffset();
    // The curves of the shown image, in the image's order: those the image holds, each
    // dimension's data descriptor its axis kind.
    virtual std::vector<views::ImageCurve> GetCurvesOfShownImage();
    // The clickable regions of the shown image; null while the object model lays none over it.
    virtual views::ImageHotRegions* GetShownImageHotRegions();
    // Whether the shown image carries the mark that leaves its series out of the series listings
    // (such an image is shown wherever a point is selected); no image carries it yet.
    virtual bool ShowsExcludedImage();
    // The segment shows a slab through the view's graph.
    bool ShowsSlab();
    // The graph subtracts or shows a slab: the values shown are the graph's, not the image's.
    bool TakesGraphRescale();

    // --- Drawing
    // The process-wide handle of the play button's shared icon is looked up again on next use.
    static void ForgetVideoPlayButtonIcon();
    // Whether the image's frame source holds a video stream to play.
    static bool HasVideoStream(const ImagePtr& image);
    // With subtraction on and a subtraction stage in the graph, the "dsa" member of the view
    // state and of the draw context: the frame subtracted from the shown one and whether the
    // anatomic background shows.
    void WriteSubtractionState(Json::Value& json, ImageData::Graph& graph);

    // --- The image view's messages
    QV_DECLARE_MESSAGE_MAP()

    // --- Mouse interaction: dispatch, moves, cursors and the wheel
    // The wheel: Ctrl (or Shift while the magnifier is dragged) zooms; otherwise the wheel steps
    // the frames or images of the active segment, one step per 120 of delta, the rest kept.
    BOOL OnMouseWheel(UINT flags, short delta, POINT point);
    // The mode change with the image view's clean-ups: the cropping-box highlight leaves with
    // its modes, the probe's analysis selection ends, and mouse moves are coalesced while a drag
    // that redraws on every move runs.
    void SetCurrentAction(int code, bool resetFrameCode) override;
    // While the view is busy only the tools that need no content (and the context menu) start.
    bool RefusesPress(const void* handler) override;
    // The mouse routing's move and button slots; each forwards to the dispatch by mode below.
    void DispatchMouseMove(UINT message, POINT point) override;
    void DispatchButtonAction(UINT message, UINT flags, POINT point) override;
    void DispatchButtonUpAction(UINT message, UINT flags, POINT point) override;
    // A move by the current mode; true when the view handled it. A move to the last mouse point
    // does nothing.
    bool DispatchMouseMoveWithKeys(UINT keys, POINT point);
    // The left button pressed and released, by the current mode; 0 when handled here. A press on
    // the play button of a video plays it outside the program, whatever the mode.
    int DispatchButtonActionWithKeys(UINT keys, POINT point);
    int DispatchButtonUpActionWithKeys(UINT keys, POINT point);
    void UpdateCursor(bool force) override;
    // The press handlers that need a shown image: without one the press only refreshes the
    // cursor; pan, zoom and window/level also refuse an object whose data access is restricted.
    void OnButtonAction(UINT flags, POINT point) override;
    void OnPanButtonDown(UINT flags, POINT point) override;
    void OnZoomButtonDown(UINT flags, POINT point) override;
    void OnZoomRectButtonDown(UINT flags, POINT point) override;
    void OnWindowLevelButtonDown(UINT flags, POINT point) override;
    void OnWindowLevelRectButtonDown(UINT flags, POINT point) override;
    void OnStackButtonDown(UINT flags, POINT point) override;
    void OnMeasurementButtonDown(UINT flags, POINT point) override;
    void OnProbeButtonUp(UINT flags, POINT point) override;
    void ZoomToRect(const RECT& rect) override;
    void OnDisplayChanged() override;
    // The local study store holds the shown image's study with restricted data access (state 3);
    // false without a shown image.
    bool IsShownObjectRestricted();
    // The view waits for its data, or its loader failed, and tools that need content wait.
    bool IsBusy();
    // The play button's rectangle: 74 x 51 pixels in the middle of the client rectangle.
    static RECT GetPlayButtonRect(const RECT& client);
    // The first of a pair of cursors shows with Shift, or when neither Ctrl nor the contour
    // add mode asks for the second.
    static bool TakesFirstOfCursorPair(UINT keys, bool addMode);

    // --- The window's own handlers, the HTML tooltip, the double click and the linked 3D view
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnShowWindow(BOOL show, UINT status);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDblClk(UINT flags, POINT point);
    BOOL PreTranslateMessage(MSG* message) override;

    // The tooltip over the shown image's clickable regions: hidden, then shown at the pointer
    // with the texts of the region under it while the view is the current, selected view in
    // mode 0.
    void RefreshTooltip();
    // (title, text) pairs of a tooltip, in the order they show.
    using TooltipTexts = std::vector<std::pair<std::wstring, std::wstring>>;
    // The tooltip's HTML table: a titled pair as a bold title and its text on one line, an
    // untitled one as a heading (with a rule after it when there is more than one pair). The
    // texts come from files and enter the table escaped.
    static std::wstring FormatTooltipTable(const TooltipTexts& pairs);

    // In modes 82 and 83 with a linked 3D view: the face of that view's cropping box whose edge
    // lies near the point becomes the cube drawer's highlighted face (-1 none); whether one was
    // hit.
    bool HitTestCroppingCube(POINT point);
    // The drag of modes 89 and 91 from the last mouse point to `point`: the linked 3D view pans
    // by the distance in its volume, or zooms as by the wheel. Whether a linked 3D view exists.
    bool MoveLinked3DView(POINT point);
    bool ZoomLinked3DView(UINT flags, POINT point);

    // Destroys the tooltip's window with the object, whichever goes first.
    struct ToolTipDeleter {
        void operator()(class CPPToolTip* toolTip) const;
    };

    // kShowStringMessageBox: the string box other parts ask the view for; 0.
    LRESULT OnShowStringMessageBox(WPARAM wParam, LPARAM lParam);

    // --- Cine playback
    // Message 1045 from the cine draw thread: show the prepared frame; 1 asks to be dropped from
    // the draw thread's set.
    LRESULT OnCineFrameMessage(WPARAM wParam, LPARAM lParam);
    // Play in that direction (nothing when cine already does); `stepMode` shows every frame.
    void PlayCineForward(bool stepMode) override;
    void PlayCineBackward(bool stepMode) override;
    // Stops a playing cine (adopting where it is), else plays forward.
    void ToggleCine() override;
    void StartCine();
    // Milliseconds per frame; 0 is taken as 1, -1 stops the timed stepping and keeps the state.
    void SetCineSpeed(double period) override;
    // 0 looping, 1 sweeping; anything else is ignored.
    void SetCineMode(std::int32_t sweep) override;
    // Takes over the other view's frame and, while it plays, its whole cine schedule.
    void CopyCineState(IFrameImageView& source) override;
    // The sweep mode and the milliseconds per frame (-1: none), read under the cine lock.
    int GetCineMode() override;
    int GetCineInterval() override;
    // The application's cine threads play the view from now on.
    void RegisterWithCineThreads() override;
    // The cine images that were replaced by a linked image become that image.
    void ResolveLinkedCineObjects();
    // The shown image and the cine images keep their images but are located again.
    void ForgetImagePositions();
    // The cine thread's step of this view, once for every accepted tick.
    void OnCineTick();
    // Computes the record's frame on the cine thread; whether a frame resulted.
    bool PrepareCineFrame(PreparedCineFrame& record);
    // The frame due at a cine clock time; sets the direction of the pass it falls in.
    std::int32_t ComputeCineFrame(std::uint32_t clock);
    // Whether cine must wait: a modal state, an open popup menu, a drag in the view, or the
    // drag of a slider knob in it while some window holds the mouse.
    bool IsCineHeld();
    // A frame the video player decoded (-1 when it has no number).
    void OnVideoFrame(std::int32_t frameNumber, const ImageData::FrameData& frame);
    // Ignored while a cine frame is about to be painted.
    void Invalidate(BOOL erase = TRUE) override;
    // The milliseconds per frame of a rate in frames per second; -1 for a rate that is not a
    // finite number above 0.
    static double PeriodOfRate(double framesPerSecond);
    // Replaces the cine clock (null: the application's cine thread's).
    using CineClockSource = std::uint32_t (*)();
    static void SetCineClockSource(CineClockSource source);

    // --- Display state: frame index, end of loading, window/level rectangle, value ranges,
    // window/level values and the small answers
    // The smallest and largest stored value of the shown image, and those scanned in its pixels;
    // 0 and 0 without a shown image.
    double GetMinPixelValue() override;
    double GetMaxPixelValue() override;
    double GetScannedMinValue() override;
    double GetScannedMaxValue() override;
    bool IsEmpty() override;
    // Shows another frame of the shown image: an index equal to the current one or not below the
    // frame count changes nothing. `flag` is kept for the callers' symmetry and not read;
    // `fromCine` marks the cine delivery of a frame, which leaves the cine schedule alone. Unless
    // cine plays, the measurement tools' cursor state is refreshed in every case.
    void SetFrameIndex(std::int32_t index, bool flag, bool fromCine);
    // The window/level of the stored values under a rectangle of the view (its pixels): the
    // frame before window/level is scanned at the image's own size.
    void OnWindowLevelRectangle(const RECT& rect) override;
    // The window/level the stored values of that region give: width max(range, 2) and the mean,
    // both as displayed values; false when the rectangle lies outside the image or no frame is
    // ready.
    bool ComputeRectangleWindowLevel(const RECT& rect, ImageData::WindowLevelPreset& preset);
    // The shown image's inversion flag, passed on as the image answers it; 0 without an image.
    int GetImageProviderFlag() override;
    const odm::SuvConverter* GetSuvConverter() override;
    bool HasSuvConversion() override { return HoldsSuvData(); }
    // The shown image's pixel intensity relationship sign; -1 without an image.
    int GetWindowLevelSign() override;
    bool GetCurvesVisible() override { return m_curvesShown; }
    bool GetShuttersVisible() override { return m_shuttersShown; }
    bool HasPlaneGeometry() override;
    bool HasFramePlaneGeometry() override { return GetFramePlaneGeometry() != nullptr; }
    // Whether the frame source of the current image holds grey or RGB samples (one or three per
    // pixel); the second test takes RGB only at 8 bits a sample. False without a current image or
    // source.
    bool HasOneOrThreeSamples();
    bool HasGreyOrEightBitColour();
    // The segment offers slab thicknesses: a minimum that is not negative and differs from the
    // maximum.
    bool IsSlabAvailable() override;
    // The curves and shutters visibility follow the settings again.
    void OnSegmentChanged() override;
    // The loader's state at the end of the loading animation: 1 loaded, 2 failed.
    void OnLoadFinished() override;
    // Loaded (1): a linked image replaces the shown one, its presentation state and the view's
    // settings are applied and the graph is built again; failed (2): only the replacement, and
    // the graph goes. While cine plays its objects follow their linked images and it resumes.
    void OnLoadFinished(int state);
    bool HasFinishedLoading() const { return m_loadFinished; }
    // The window/level the segment keeps for the shown object, else the object's own (the
    // subtracted one with subtraction on), applied to this view alone.
    void ResetWindowLevel() override;
    // The bitmap view's zoom, then the tooltip at the pointer.
    void SetZoom(double zoom) override;
    // The bag applied with cine suspended (its timing kept) meanwhile.
    void ApplyViewSettings(const ImageData::ViewSettings* settings, bool resetUnset) override;

    // --- Processing, subtraction, the stored display state, deferred updates, frame labels and
    // positions
    // Whether the view shows a 3D point (0 no, 1 in its image, 2 near it) and the distance;
    // {0, 0} without a shown image.
    using CBitmapView::GetPointSelectionState;
    std::pair<int, double> GetPointSelectionState(const zolib::Point3& point);
    // With `inScope` the scope manager (else the segment) resets the view's scope; otherwise the
    // view's zoom, pan, processing and window/level are reset and its inversion dropped, cine
    // suspended meanwhile. The slot without argument is the view's own reset.
    void ResetView(bool inScope);
    void ResetView() override { ResetView(false); }
    // Applies what the shown image stores for the parts `flags` asks for (the reset-all mark: every part),
    // leaving alone each part the user changed in this view or the segment fixes for the image.
    // False without a shown image.
    bool RestoreDisplayStateFromImage(std::uint32_t flags) override;
    // The base's processing, then the subtraction and its option from the description; the parts
    // it leaves open come from the shown image unless `merge`.
    void SetProcessing(const ImageData::ImageProcessingType* processing, bool merge) override;
    // Back to the processing the shown image stores.
    void ResetProcessing() override;
    // The filter stage works on the shown image's pixels: grey or three-sample colour ones as
    // stored, not a palette image's indices; false without a shown image.
    bool CanFilter() override;
    // Subtraction on (with the view's mask group, or each frame's own masks without one) or off;
    // `anatomicBackground` may be null (left as it is). With `inScope` the scope or the segment
    // takes it, except that a mask group is always applied to the view itself as well.
    using CBaseView::SwitchSubtraction;
    void SwitchSubtraction(bool on, const ImageData::SubtractionMasksGroup* maskGroup, const bool* anatomicBackground,
                           bool inScope);
    // The anatomic background of a running subtraction; false when subtraction is off.
    using CBaseView::SwitchSubtractionOption;
    bool SwitchSubtractionOption(bool on, bool inScope);
    // The bitmap view's rebuild, then the overlay tiles of the frame and the cine set-up.
    void RebuildGraph(std::uint32_t callHook, std::uint32_t notify) override;
    // Zoom and pan as the shown image stores them.
    void ResetZoomPan() override;
    // A loaded image: shown through the frame with its owner, else through the pane; true
    // unless cine plays.
    bool ApplyDeferredUpdate(LoadedImageRequest request) override;
    bool CanTakeSelection(const std::shared_ptr<CImageSelection>& selection) override;

    // The frame indicator's label ("7", or the elapsed time "0:45" of a video) and the template
    // that sizes it (each digit "0"); both empty without a shown image.
    void GetFrameLabel(std::wstring& label, std::wstring& widest);
    // The working area's two scroll records: nMax the maximum, nPos the position, nPage the step
    // (1); the other fields as an empty record has them. The slot without argument answers the
    // second record.
    using CBaseView::GetScrollInfo;
    void GetScrollInfo(SCROLLINFO& first, SCROLLINFO& second);
    ScrollInfo GetScrollInfo() override;
    // The frame position record (frame count - 1, frame index, 1); false without a segment that
    // steps through frames. The slot without argument answers the position, -1 for false.
    using CBaseView::GetFramePosition;
    bool GetFramePosition(SCROLLINFO& record);
    std::int32_t GetFramePosition() override;
    // The dimension position key of the shown image; cleared with `empty` or without an image.
    using CBaseView::GetImageDimensionPosition;
    void GetImageDimensionPosition(std::vector<std::int32_t>& out, bool empty);
    std::vector<std::int32_t> GetImageDimensionPosition() override;
    std::wstring GetTitle() override;
    // 2 while an object of the view's entry still has a load request pending, else 0.
    int IsAnyObjectLoading();

    // --- The tools' points, the curves and the analysis ROI being drawn
    // The base's tool overlay, then the AC-PC, bolus, landmark and surface-matching points; the
    // base's result.
    HRESULT DrawToolOverlay(CDC* dc) override;
    // Each S_OK, or E_FAIL when an icon it needs does not load.
    HRESULT DrawACPCPoints(CDC* dc);
    HRESULT DrawBolusPoints(CDC* dc);
    HRESULT DrawLandmarkPoints(CDC* dc);
    HRESULT DrawSurfaceMatchingPoints(CDC* dc);
    // The ECG curves of the shown image in a band along the foot of the view; always S_OK.
    HRESULT DrawCurves(CDC* dc) override;
    // The outline of the analysis ROI the user is drawing; true when a rectangle or an ellipse
    // was drawn to the cursor.
    bool DrawNewQuantitativeAnalysisROI(CDC* dc);

    // --- Display shutters and overlay planes
    // Refills the overlay tile store for a frame of the shown image.
    void RebuildOverlayTiles(std::int32_t frame);
    // The shutters of the image and of its presentation states, then the presentation states'
    // overlays; `graph` and `offset` may be null.
    void DrawShuttersAndStateOverlays(CDC* dc, ImagePtr image, ImageData::Graph* graph, const POINT* offset);
    // The image's overlay planes, with the view's own graph.
    void DrawImageOverlays(CDC* dc, ImagePtr image);
    // Fills the part of the bitmap outside each shutter of `shutters` with its colour: 0 when the
    // whole set was drawn, 1 when it stopped early (a shape that cannot be drawn, a failed
    // region) or there is no set.
    int DrawDisplayShutter(CDC* dc, ImagePtr image, const odm::CShutter* shutters, ImageData::Graph* graph,
                           const POINT* offset);
    // The shape's own colour (its colour before its grey), else the colour of the lowest value
    // of the current window, else black.
    COLORREF GetShutterColor(const odm::CShutterBase* shape);
    // The overlay frame of the shown image: the current frame, through the subtraction masks
    // while subtracting; 0 without an image.
    int GetOverlayFrame();
    // Paints the tiles of `container` over the bitmap in `colour`: what lies under a set pixel is
    // cleared, then takes the colour.
    void DrawOverlayTiles(CDC* dc, COLORREF colour, const odm::OverlayTileContainer* container,
                          ImageData::Graph* graph);

    // --- Notifications and the lifecycle overrides
    // What notifications 76 to 79 carry in their first word: the images whose presentation state
    // changed, batched by the presentation-state model and owned by the sender during the call.
    using PresentationImageSet = std::set<const odm::Image*>;
    // The display-option commands of notification 46 that the image view answers itself.
    static constexpr UINT kOverlayOptionCommand = 1011;
    static constexpr UINT kShutterOptionCommand = 40053;
    static constexpr UINT kCurveOptionCommand = 40059;
    // ViewOptionChanged: the base's handling, then the overlay, shutter and curve switches (state:
    // shown or not).
    INT_PTR OnViewOptionChanged(UINT_PTR command, UINT_PTR state);
    // ViewModeChanged: a 3D view's cropping box, section or link changed (the sender's object, may
    // be null, and the sender's view).
    INT_PTR OnLinked3DViewChanged(UINT_PTR senderObject, UINT_PTR senderView);
    // frames::kDisplaySettingsAppliedCode: display state stored with images changed (a
    // frames::DisplaySettingsApplied record); 1 without a record.
    INT_PTR OnStoredDisplayStateChanged(UINT_PTR record, UINT_PTR second);
    // 76 to 79: presentation-state changes of a set of images (PresentationImageSet).
    INT_PTR OnStateOverlaysChanged(UINT_PTR images, UINT_PTR second);
    INT_PTR OnImageOverlaysChanged(UINT_PTR images, UINT_PTR second);
    INT_PTR OnDisplayedAreaChanged(UINT_PTR images, UINT_PTR second);
    INT_PTR OnPresentationChanged(UINT_PTR images, UINT_PTR second);
    // Code 130, AnalysisRoiChanged, AnalysisRoiRemoved and AnalysisVisibilityChanged: a quantitative
    // analysis changed, one of its ROIs was edited (the ROI or null) or removed (its id), an
    // analysis was shown or hidden in the analyses tab.
    INT_PTR OnQuantitativeAnalysisChanged(UINT_PTR analysis, UINT_PTR second);
    INT_PTR OnQuantitativeAnalysisROIEdited(UINT_PTR roi, UINT_PTR second);
    INT_PTR OnQuantitativeAnalysisROIRemoved(UINT_PTR id, UINT_PTR second);
    INT_PTR OnQuantitativeAnalysisShown(UINT_PTR analysis, UINT_PTR second);
    // ActiveViewChanged: the active view or segment changed: the tooltip, then the cut-line plane.
    INT_PTR OnCutLinePlaneChanged(UINT_PTR first = 0, UINT_PTR second = 0);
    // The tooltip follows the mode; then the bitmap view's answer.
    void OnActionCodeChanged(int oldCode, int newCode) override;
    void OnMouseLeave() override;
    void OnDeactivate() override;

    // --- Point selection, image geometry and window/level answers
    // The 3D point under the mouse becomes the point selection. Nothing without a shown image,
    // on a localizer, or on an image without plane geometry.
    virtual void OnPointAction(UINT flags, POINT point);
    // How the view shows the application's selected point: kind 0 not at all, 1 in the shown
    // image's plane, 2 near it at the distance given with it.
    using SelectionCursor = std::pair<int, double>;
    // The selected point as this view's series sees it (carried through a registration when it
    // was selected in another series) and the cursor pair; (0, 0) and the zero point when the
    // view cannot show it.
    SelectionCursor& GetSelectedPoint(SelectionCursor& cursor, zolib::Point3& point);
    void GetSelectedPoint(zolib::Point3& point) override;
    // The cursor pair and where the cross-hair's centre lies in client pixels ((-1, -1) without
    // one); (0, 0) too when neither of its lines would cross the client rectangle.
    SelectionCursor& GetPointSelectionCursor(SelectionCursor& cursor, POINT& viewPoint);
    PointSelectionCursor GetPointSelectionCursor() override;
    // The shown image's plane geometry and that of its current frame; null without an image.
    const ImagePlaneGeometry* GetPlaneGeometry() override;
    const ImagePlaneGeometry* GetFramePlaneGeometry() override;
    // Columns and rows of the shown image and its pixel spacing in millimetres (x between
    // columns, y between rows), both exchanged when the view shows the image turned by a
    // quarter; `spacing` may be null. Without an image the bitmap view's answer.
    bool GetPixelSize(int size[2], zolib::Point2* spacing);
    bool GetPixelSize(SIZE& size, zolib::Point2& spacing) override;
    // The pan stored with the shown image; (0, 0) without one.
    void GetInitialPan(double& x, double& y) override;
    // The shown image's patient-orientation record; false without an image. The text form is
    // its two direction letters with a backslash between them, as data sets write them; empty
    // while the record is not valid.
    bool GetPatientOrientation(::PatientOrientation& record);
    [[nodiscard]] bool GetPatientOrientation(std::wstring& text) override;

    // The preset the view's graph applies: while this thread paints a pending cine frame the
    // cine state's, else the graph's own; without a graph the shown image's current one. The
    // cine thread asks it too.
    ImageData::WindowLevelPreset GetWindowLevelPreset() override;
    // Preset `number` of the shown image's numbered list (its presentation states' presets, then
    // its data set's); false without an image or such a preset.
    [[nodiscard]] bool GetImageWindowLevelPreset(std::uint32_t number, ImageData::WindowLevelPreset& preset) override;
    // The preset the segment keeps for the shown object in the plain slot (or, with
    // `secondSlot`, the subtracted one), else the image's default for that slot; empty without
    // a shown object.
    ImageData::WindowLevelPreset& GetSegmentWindowLevelPreset(ImageData::WindowLevelPreset& out, bool secondSlot);
    // A preset chosen for another image found again in the shown image: a table preset by an
    // equal explanation only, any other by its name, else the view's previous preset of that
    // name.
    [[nodiscard]] bool RecallPreviousPreset(WindowLevelPreset& preset) override;
    // The shown image's current window/level; false without an image or when it has none. The
    // one-argument form asks for the display the view shows (subtracted or not).
    [[nodiscard]] bool GetDefaultWindowLevelPreset(WindowLevelPreset& out, bool subtraction);
    [[nodiscard]] bool GetDefaultWindowLevelPreset(WindowLevelPreset& preset) override;
    // The orientation code stored with the shown image; 0 without one.
    std::uint32_t GetStoredOrientationCode() override;

    // --- Quantitative-analysis ROI tools and the analysis links
    // The analysis the view works with; null when there is none.
    std::shared_ptr<CQuantitativeAnalysis> FindQuantitativeAnalysis();
    // Makes an analysis view show the current analysis beside the view; whether one does.
    bool AttachQuantitativeAnalysisView();
    // Mode-0 hover: the analysis region whose outline lies under the point becomes the edited
    // one; off every region the editor lets its region go.
    void SelectAnalysisROIAt(POINT point);
    // The press of mode 30: the probe, and with an analysis of the shown study a square region of
    // the probe's size.
    void OnProbeButtonDown(UINT flags, POINT point) override;
    // The press-and-move press (mode 86): with a region held by the editor its drag starts in
    // mode 112 (true); otherwise false, and the bitmap view's dispatch takes the press.
    bool OnAnalysisROIPressAndMove(UINT flags, POINT point);
    // The moves of modes 107 to 113: the outline grows (107) and is drawn again (107 to 111),
    // the editor hit-tests (112) or drags (113). Whether the move was taken.
    bool OnAnalysisROIMouseMove(int code, POINT point);
    // The cursor of modes 112 and 113: the editor's at the point; null when it offers none.
    HCURSOR GetAnalysisROIEditCursor(POINT point);
    // --- Print-composer cells and export views
    // DPView:
    // The bits per sample the window/level stages give the display bitmap (0: the frame's); the
    // graph is computed again from the first stage that changed. Nothing without a graph.
    void SetOutputBits(std::int32_t bits);

protected:
    void PostNcDestroy() override;

    // ---
    // The overlay planes of the shown frame turned for a view that exchanges rows and columns
    // (orientation codes 2, 3, 6, 7): copies of the image's containers with transposed tiles.
    // Views that do not exchange them draw the image's containers as they are, and the store
    // stays empty.
    struct OverlayTileStore {
        OverlayTileStore();
        ~OverlayTileStore();
        OverlayTileStore(const OverlayTileStore&) = delete;
        OverlayTileStore& operator=(const OverlayTileStore&) = delete;
        // Where the containers come from.
        enum Kind : std::int32_t {
            kImageOverlays = 0, // the image's own overlay planes
            kStateLayers = 1,   // the presentation states' graphic layers
            kStateSeparate = 2, // planes a presentation state gave colours of their own
            kKindCount = 3
        };
        // The two collections the view draws: the image overlays (the image's planes with
        // those a presentation state gave colours of their own) and the state overlays (the
        // presentation states' layers).
        enum Collection : std::int32_t {
            kImageOverlayCollection = 0, // kImageOverlays and kStateSeparate
            kStateOverlayCollection = 1, // kStateLayers
            kCollectionCount = 2
        };
        void Clear();
        bool IsEmpty() const;
        // The containers of a kind, in the order they were added.
        std::vector<const odm::OverlayTileContainer*> Get(Kind kind) const;
        // Drops the copies of a collection and marks it stale; the other keeps its copies.
        void MarkStale(Collection collection);
        bool IsStale(Collection collection) const
        {
            return collection >= 0 && collection < kCollectionCount && stale[collection];
        }
        // Refills a collection with turned copies of the image's containers for `frame` and
        // clears its mark.
        void Fill(Collection collection, const ImagePtr& source, std::int32_t frame);
        // What the copies were made for (held, so that no other image can take its place).
        ImagePtr image;
        std::int32_t frame = -1;
        std::int32_t orientation = -1;
        // A collection is made again when next asked for.
        bool stale[kCollectionCount] = {false, false};
        struct Copies;
        std::unique_ptr<Copies> copies;
    };
    // The containers drawn for the shown image: the store's copies for a view that exchanges
    // rows and columns (made again when they are for another image, frame or orientation, a
    // collection alone when it was marked stale), the image's own otherwise. The image overlays
    // are the image's planes with those a presentation state gave colours of their own; the state
    // overlays are the presentation states' layers.
    std::vector<const odm::OverlayTileContainer*> OverlayContainersOf(const ImagePtr& image, bool stateOverlays);
    // 76 and 77: presentation-state changes of a set of images that make one collection stale.
    INT_PTR OnOverlayCollectionChanged(UINT_PTR images, OverlayTileStore::Collection collection);
    // The no-image text's font height and the rectangle it was computed for.
    struct TextFontCache {
        std::int32_t height = -1;
        std::int32_t width = -1;
        std::int32_t rectHeight = -1;
    };

    // The steps of ShowObjectWithSettings.
    void ApplyTextVisibility();
    void RefreshImageSelection();
    void FinishShowing();
    // The last steps of ClearView: the pane's selected view announces it and its reference lines.
    void FinishClearing(bool hasWindow);
    // The release part of StopAndRelease once cine is stopped: the cine objects, the video
    // player and its frame in use, the graph and the source.
    void ReleaseCineObjectsAndGraph();
    // During a drag of the magnifier the frame's magnifier, when it follows this view, is attached
    // to it again.
    void ReattachMagnifier();
    bool IsCinePlayingLocked();
    // PlayCineForward and PlayCineBackward: `direction` is kCineForward or kCineBackward.
    void PlayCine(std::int32_t direction, bool stepMode);
    // The cine clock in milliseconds; 0 without the application.
    static std::uint32_t CineClockNow();
    // The steps of ApplySettingsToShownImage.
    void ApplyProcessingFromSettings(const ImageData::ViewSettings& settings);
    void ApplyWindowLevelFromSettings(const ImageData::ViewSettings& settings);
    void ApplyGeometryFromSettings(const ImageData::ViewSettings& settings);

    // The play button of video objects, shared by every image view; a new view makes it be
    // looked up again.
    static inline std::atomic<HICON> s_videoPlayButtonIcon{nullptr};

    // --- Fields, in order ------------------------------------------------------------------------
    RECT m_lastClientRect{0, 0, 0, 0};
    std::unique_ptr<BITMAPINFO256> m_overlayTileHeader;
    OverlayTileStore m_overlayTiles;
    SeriesPtr m_shownSeries;
    ImagePosition m_shownPosition;
    std::int32_t m_frameIndex = 0;
    utility::intrusive_ptr<ImageData::Source> m_imageSource;
    TextFontCache m_textFont;
    bool m_curvesShown = false;
    bool m_shuttersShown = false;
    CineState m_cine;
    // The reference that keeps m_graph alive: the view owns its graph.
    utility::intrusive_ptr<ImageData::Graph> m_graphReference;
    PreparedCineFrame* m_onScreenCineFrame = nullptr;
    // The view's HTML tooltip over the clickable regions, made with the view's window and
    // destroyed with it; null before OnCreate.
    std::unique_ptr<CPPToolTip, ToolTipDeleter> m_toolTip;
    // What GetShownImageHotRegions hands out: the findings of the image shown at each call.
    views::ShownImageHotRegions m_shownHotRegions{*this};
    zolib::Polygon m_qaOutline;
    bool m_qaDrawStarted = false;
    // The first cropping-cube and section drawers the view accepted, and its reference-line
    // drawer; the drawer list owns them.
    views::CDrawer* m_croppingCubeDrawer = nullptr;
    views::CDrawer* m_sectionDrawer = nullptr;
    views::CDrawer* m_referenceLineDrawer = nullptr;
    // The image selection the view shows, refreshed with every shown image.
    odm::SeriesSubset m_imageSelection;
    bool m_deletedWithWindow = false;
    // A box of kShowStringMessageBox is open.
    bool m_stringBoxOpen = false;

    // --- Input members
    // The action-in-progress flag, which stays clear while the view's pane is dragged.
    void SetActionInProgress();
    // True, after setting the action-in-progress flag and refreshing the cursor, when the view
    // shows no image: a press handler then does nothing more.
    bool RefuseWithoutImage();
    // The edited polygon or live-wire contour has more than two points and the point lies near
    // enough to its first point to close it.
    bool ClosesEditedContour(POINT point);

    // --- Cine members
    // The view's display parameters as the cine thread builds its frames with them: taken on the
    // view's thread (at the start and after every delivered frame) under the cine lock, so that
    // the cine thread never reads the view's own graph.
    ImageData::DataProperties m_cineProperties;
    bool m_hasCineProperties = false;
    // Takes m_cineProperties from the view and its graph; on the view's thread.
    void CaptureCineProperties();
    // The image at (row, column) of the segment, or of the shown series without one.
    ImagePtr CineImageAt(std::int32_t row, std::int32_t column);
    // Fills the position's row and column from the segment (or the series); false when not found.
    bool LocateCinePosition(ImagePosition& position);
    // The frame count and source the shown object gives cine.
    void CineSourceOfShownObject(std::int32_t& source, std::uint32_t& count);
    // The preset a frame of `image` is computed with.
    ImageData::WindowLevelPreset CinePresetFor(const ImagePtr& image,
                                               const ImageData::WindowLevelPreset& viewPreset) const;
    void SyncBiplaneCineIfSelected();
    static inline std::atomic<CineClockSource> s_cineClockSource{nullptr};

    // --- Display state members
    // The source the value ranges come from while the segment shows a slab through the graph;
    // null otherwise.
    ImageData::Source* GetSlabValueSource();
    // The shown image was replaced by its linked image; whether it was.
    bool ReplaceShownByLinkedImage();
    // Set when the shown object finished loading.
    bool m_loadFinished = false;

    // --- Processing members
    // The shown image's frames can be subtracted with their own masks: it has a source and more
    // than one frame.
    bool SourceCanSubtract();

    // --- Overlays members
    // An icon of the overlays at its own size; null when it does not load. The caller destroys it.
    [[nodiscard]] virtual HICON LoadOverlayIcon(UINT id);
    // Whether the view is a cell of the print page, with that page's colour flag; false here.
    virtual bool IsPrintCell(bool& colourPrint);
    // The view position of a registration point placed on the current image: the image must be
    // the segment's nearest to it and the point nearer its plane than the tolerance.
    [[nodiscard]] bool PlaceRegistrationPoint(const zolib::Point3& point, POINT& place);
    // Whether the registration points can be placed at all: texts shown, a segment, a current
    // image with a valid plane and a series.
    bool CanPlaceRegistrationPoints();

    // --- Analysis members
    // The images a region drawn or picked in the view applies to: those of the view's image-set
    // entry when it holds several, else the shown image.
    std::vector<ImagePtr> GetAnalysisCandidateImages();
    // The outline drawn again on a window DC of the view; whether it changed.
    bool RedrawAnalysisOutline();
};

// Fits the bag's zoom and pan, stored for another view, to a view of `rect` showing `image` with
// that alignment code and orientation code (0 to 7; the odd quarter turns swap the image's axes).
// Nothing for the top-left alignment (34), a bag without zoom and pan, or zoom 0.
void AdaptZoomAndPanToView(const utility::intrusive_ptr<odm::Image>& image, const RECT& rect,
                           std::int32_t orientationCode, ImageData::ViewSettings& settings, std::uint32_t alignment);

// Makes an image view as a child window of the pane (control id 99); null when it cannot be made.
[[nodiscard]] CBaseView* CreateImageViewInPane(CMultipleViewPane* pane, CCreateContext* context);
// Makes the image view `make` gives as a hidden child window of the pane (control id 99), deleted
// with its window; null when it cannot be made.
[[nodiscard]] CBaseView* CreateCellViewInPane(CMultipleViewPane* pane, CCreateContext* context, CImageView* (*make)());
