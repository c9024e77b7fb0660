#pragma once
// The window class every image view derives from. A view is a child window of a pane, shows what
// its segment gives it, lends its display parameters to its image-data graph, receives
// notifications and typed events on its own GUI thread, owns its overlay objects (drawers), its
// paint back-end, its loading animation and its on-demand loading element, and finds its segment,
// frame and scope manager through its pane. It is the view the segments ask (ISegmentView). The
// operations are split by concern over the files CBaseView*.cpp (lifecycle, paint, state,
// loading, window/level, the segments' questions).
#include "app/automation/CAccessibleWnd.h"
#include "app/core/CQueuableRedrawWnd.h"
#include "app/notify/CNotificationTarget.h"
#include "core/events/handler_pack.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point2.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/DataProperties.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/ViewDataProvider.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/VirtualSlice.h"
#include "platform/base/BitmapInfo.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "studies/ImageRequestQueue.h"
#include "studies/ViewLoadSources.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SettingsMark.h"

#include <json/value.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class CDC;
class CGenericFrameWnd;
class CImageSelection;
class CMagnifierInfo;
class CMenu;
class CScopeManager;
class CSegment;
class CShutterRectTracker;
class CMouseTool;
class CToolsHandler;
class CViewRenderer;

namespace Animate {
class Animation;
class Bitmap;
class CFailed;
class CWaiting;
}

namespace ImageData {
class ViewSettings;
}

namespace OnDemandLoad::Queue {
class Instance;
}

namespace odm {
class Image;
class SeriesBase_C;
class SuvConverter;
}

namespace views {
class CDrawer;
class CMouseDrawer;

// What GetDrawState answers: the content is ready, its load failed, or it is still loading.
inline constexpr int kDrawStateReady = 1;
inline constexpr int kDrawStateFailed = 2;
inline constexpr int kDrawStateLoading = 3;
// Zoom modes of a bitmap view: native size under the frame's zoom manager, and the two modes in
// which the zoom manager lays the views out itself (native size with the rotation reset, right
// size).
inline constexpr int kNativeSizeZoomMode = 3;
inline constexpr int kNativeSizeResetZoomMode = 4;
inline constexpr int kRightSizeZoomMode = 5;
// What a view may be asked whether it can do (CBaseView::Supports), by the code it is asked with.
enum class ViewCapability { Zoom = 8 };
}

class CBaseView : public CAccessibleWnd<CQueuableRedrawWnd>,
                  public virtual ImageData::ViewDataProvider,
                  public CNotificationTarget,
                  public events::handler_pack,
                  public virtual OnDemandLoad::Queue::LoadingView,
                  public ISegmentView,
                  public IFrameView {
    QV_DECLARE_MESSAGE_MAP()
public:
    using WindowLevelPreset = ImageData::WindowLevelPreset;
    using SeriesRef = utility::intrusive_ptr<odm::SeriesBase_C>;

    // The record the scroll-information query answers: all zero but the last value, 1.
    struct ScrollInfo {
        std::int32_t position = 0;
        std::int32_t minimum = 0;
        std::int32_t maximum = 0;
        std::int32_t page = 0;
        std::int32_t step = 1;
    };
    // A loaded image handed back to the view's thread: none, a reload (kind 1) or a loaded image
    // with its owner (kind 2).
    struct ReloadRequest {
        bool value = true;
    };
    struct LoadedImageRequest {
        utility::intrusive_ptr<odm::Image> image;
        SliceOwner owner;
    };
    using DeferredUpdateRequest = std::variant<std::monostate, ReloadRequest, LoadedImageRequest>;

    // The timer id of the deferred update, which runs every 1 ms while a request waits.
    static constexpr UINT_PTR kDeferredUpdateTimer = 300;
    // Notification codes every view handles.
    static constexpr std::uint32_t kNotifyLoadPriority = 3;
    static constexpr std::uint32_t kNotifyDisplayOption = 46;
    static constexpr std::uint32_t kNotifyRebuildDrawers = 73;
    static constexpr std::uint32_t kNotifyViewChangedRequest = 74;
    static constexpr std::uint32_t kNotifyPointSelection = 81;
    static constexpr std::uint32_t kNotifyRepaint = 82;
    static constexpr std::uint32_t kNotifySegment = 83;
    static constexpr std::uint32_t kNotifyRedraw = 102;
    // The default alignment: top (0x01) and left (0x10).
    static constexpr std::uint32_t kDefaultAlignment = 0x11;

    CBaseView();
    ~CBaseView() override;
    CBaseView(const CBaseView&) = delete;
    CBaseView& operator=(const CBaseView&) = delete;

    // --- The virtual operations of every view -------------------------------------------------
    // The action codes the view offers; a mammography frame.
    bool IsActionAvailable(int code) override;
    virtual bool IsInMammoFrame();
    // A 32-bit view value and the address of its field.
    virtual std::int32_t GetViewValue();
    virtual std::int32_t* GetViewValueField();
    // What the image view answers.
    [[nodiscard]] virtual bool GetPatientOrientation(std::wstring& text);
    virtual bool GetShuttersVisible();
    virtual bool GetCurvesVisible();
    virtual ScrollInfo GetScrollInfo();
    virtual std::int32_t GetFramePosition();
    virtual bool RestoreDisplayStateFromImage(std::uint32_t flags);
    virtual bool StoreDisplayStateInImage(std::uint32_t flags);
    // Resetting the view, its drawers and its window/level.
    virtual void ResetView();
    virtual void RemoveAllDrawers();
    virtual void CreateDrawers();
    virtual void RefreshDrawerSettings();
    void ResetWindowLevel() override;
    // Action codes, zoom mode and alignment.
    virtual int GetActionCode(UINT flags, POINT point);
    int GetCursorActionCode() override;
    virtual void SetCurrentAction(int code, bool resetFrameCode);
    virtual void RecomputeAction(int code, POINT point);
    virtual void SetZoomMode(int mode);
    void SetOrientationBits(std::uint32_t bits, bool toSegment) override;
    // Whether the view has the capability; the base has none.
    virtual bool Supports(views::ViewCapability capability);
    // Zoom (the bitmap view gives them content).
    void SetZoom(double zoom) override;
    virtual bool IsZoomInLimits(double zoom);
    double GetZoom() override;
    [[nodiscard]] virtual bool ShowLabelEntry();
    // Image selections.
    virtual bool CanTakeSelection(const std::shared_ptr<CImageSelection>& selection);
    virtual std::vector<std::int32_t> GetImageDimensionPosition();
    virtual bool AcceptsSelection(int context, const CImageSelection& selection);
    virtual bool CanShowSelection(const CImageSelection& selection);
    virtual bool AcceptsSubFusionSeries(const SeriesRef& series);
    virtual bool AcceptsFusionSeries(const SeriesRef& series);
    bool IsSlabAvailable() override;
    // Dragging the view's pane.
    virtual bool CanStartViewDrag(UINT flags, POINT point);
    virtual void DropViewDrag(UINT flags, POINT point);
    virtual void OnLeaveDrag();
    // Processing and orientation.
    virtual void SetProcessing(const ImageData::ImageProcessingType* processing, bool merge);
    virtual void ResetProcessing();
    virtual void SwitchSubtraction();
    virtual void SwitchSubtractionOption();
    virtual void OnProcessingReserved();
    virtual void Rotate(ImageData::ImageProcessingType::OrientationOperation operation, bool toScope);
    // The frame's orientation commands turn and flip the view as Rotate does.
    void ChangeOrientation(ImageData::ImageProcessingType::OrientationOperation operation, bool toScope) override
    {
        Rotate(operation, toScope);
    }
    virtual std::uint32_t GetStoredOrientationCode();
    // The input state taken from another view; the view's frame.
    virtual void CopyInputState(const CBaseView& other);
    CGenericFrameWnd* GetFrame() override;
    // Window/level and invert.
    void SetInvert(bool invert, bool toScope) override;
    virtual void SetWindowLevel(const WindowLevelPreset& preset, bool toScope);
    virtual void SetWindowLevelValues(const WindowLevelPreset& preset, bool relative, bool toScope);
    virtual std::string GetWindowLevelName();
    virtual void ChangeWindowLevel(double relativeWidth, double relativeCentre, const WindowLevelPreset& preset,
                                   bool toScope);
    // The settings marks.
    void SetWindowLevelMark(bool on) override;
    virtual bool IsWindowLevelMarked();
    virtual void SetFusionMark(bool on);
    virtual bool IsFusionMarked();
    void SetInvertMark(bool on) override;
    virtual bool IsInvertMarked();
    virtual void SetPanMark(bool on);
    virtual bool IsPanMarked();
    virtual void SetZoomMark(bool on);
    virtual bool IsZoomMarked();
    void SetZoomAndPanMark(bool on) override;
    virtual bool IsZoomAndPanMarked();
    virtual void SetProcessingMark(bool on);
    virtual bool IsProcessingMarked();
    void SetAllMark(bool on) override;
    virtual bool IsAllMarked();
    virtual bool HasModifiedMark();
    virtual bool HasChangedMark();
    void MarkChanged(std::uint32_t bits) override;
    void MarkModified(std::uint32_t bits) override;
    void ClearChanged(std::uint32_t bits) override;
    void ClearModified(std::uint32_t bits) override;
    // Stored and displayed window/level values, the value range, activation.
    virtual double ToDisplayCentre(double centre);
    virtual double ToDisplayWidth(double width);
    virtual double FromDisplayCentre(double centre);
    virtual double FromDisplayWidth(double width);
    virtual double RescaleValue(double value);
    // The smallest and largest stored pixel value of what the view shows: the slab an image view
    // shows, else the image in the current image's place (its linked image when it has one);
    // 0 without one.
    double GetMinStoredValue();
    double GetMaxStoredValue();
    // A stored value of what the view shows as a modality value, through the rescale of that data.
    double ToModalityValue(double stored);
    virtual double GetMinPixelValue() = 0;
    virtual double GetMaxPixelValue() = 0;
    virtual double GetScannedMinValue() = 0;
    virtual double GetScannedMaxValue() = 0;
    virtual const odm::SuvConverter* GetSuvConverter();
    // Whether the view has an SUV converter that holds SUV data: what the presets typed in SUV
    // units need, to be listed and to be applied.
    bool HoldsSuvData();
    virtual void NotifyViewChanged();
    void OnActivate() override;
    void OnDeactivate() override;
    bool IsEmpty() override;
    // Context commands, graph, type and title.
    virtual void OnContextCommand(POINT point);
    virtual UINT GetContextCommand();
    // The measurement menu: a context command of this number runs it (ShowMeasurementMenu).
    static constexpr UINT kMeasurementMenu = 628;
    virtual void ToggleCutLineSourceFromMenu();
    // Puts the window/level preset submenus in place of the menu's preset placeholder item;
    // -1 when the menu has none, else the answer of the placeholder's removal.
    virtual int UpdateContextMenu(CMenu* menu);
    virtual void RebuildGraph(std::uint32_t flags, std::uint32_t options);
    virtual bool ShowsPointSelection();
    std::uint32_t GetViewType() override = 0;
    virtual void ClearView(bool flag);
    virtual std::wstring GetTitle();
    virtual void StopAndRelease();
    // Presets and view settings.
    [[nodiscard]] virtual bool RecallPreviousPreset(WindowLevelPreset& preset);
    virtual bool ApplyPreset(WindowLevelPreset& preset, bool store);
    virtual int GetWindowLevelSign();
    virtual void OnSegmentChanged();
    void CopyViewSettingsTo(ImageData::ViewSettings& settings) override;
    void ApplyViewSettings(const ImageData::ViewSettings* settings, bool resetUnset) override;
    virtual int GetImageProviderFlag();
    virtual double GetZoomFactor();
    [[nodiscard]] virtual bool GetDefaultWindowLevelPreset(WindowLevelPreset& preset);
    // Mouse and cursor (the handlers by action code come with the input routing).
    virtual void DispatchMouseMove(UINT message, POINT point);
    // A mouse message the thread's hook routes to the view: a move goes to the corner-text
    // container first, and any answer of it keeps the move from the view's own hover handling
    // (the arrow cursor shows); the rest goes to DispatchMouseMove.
    void RouteMouseMove(UINT message, UINT flags, POINT point);
    virtual void UpdateCursor(bool force);
    virtual HCURSOR GetCursorForAction(int code);
    virtual void OnMouseLeave();
    [[nodiscard]] virtual HRESULT HitTestScreenPoint(POINT point);
    [[nodiscard]] virtual HRESULT HitTestClientPoint(POINT point);
    virtual HRESULT SetViewCursor(HCURSOR cursor, bool force);
    virtual void DispatchButtonAction(UINT message, UINT flags, POINT point);
    virtual void DispatchButtonUpAction(UINT message, UINT flags, POINT point);
    // What the bitmap and image views give content.
    virtual void ZoomToRect(const RECT& rect);
    virtual void SetManualShutter(int type, const zolib::Point2& first, const zolib::Point2& second);
    virtual void ClearManualShutter();
    virtual bool HasManualShutter();
    virtual bool IsPointInShutter(POINT point);
    virtual void SetNativeSize(bool on);
    virtual void GetZoomLimits(double& minimum, double& maximum);
    [[nodiscard]] virtual bool GetZoomFactors(double& x, double& y);
    virtual void CancelPolygonEdit();
    virtual void OnDisplayChanged();
    virtual void InvalidateThroughHook();
    // The window/level a drag from the action anchor to the point gives; whether it changed.
    virtual bool OnWindowLevelDrag(WindowLevelPreset& result, POINT point);
    virtual void OnActionStarted(UINT flags, POINT point);
    virtual void SaveWindowLevel();
    virtual void ClearSavedWindowLevel();
    // The whole view is invalidated.
    void Invalidate(BOOL erase = TRUE) override;
    // Painting.
    virtual bool PaintMagnifier(CDC* dc, CMagnifierInfo* info);
    virtual void OnPaintReserved();
    virtual void OnAfterPaint(bool probeChanged, bool measurementsChanged);
    virtual HRESULT DrawContent(CDC* dc, int drawState);
    virtual void SetBackgroundMode(int mode);
    COLORREF GetBackgroundColor() override;
    // The copy to the clipboard: the picture as a DIB with links to the shown image.
    [[nodiscard]] bool CopyViewToClipboard() override;
    [[nodiscard]] virtual bool PutImageLinkOnClipboard(const std::string& link);
    virtual HBITMAP RenderViewToDib(BITMAPINFOHEADER& header, void*& bits);
    virtual bool IsRenderingToDib();
    [[nodiscard]] virtual bool GetShownImageUids(std::string& study, std::string& series, std::string& sop,
                                                 std::int32_t& frame);
    [[nodiscard]] virtual bool BuildImageLink(std::string& link, const std::string& study, const std::string& series,
                                              const std::string& sop, std::int32_t frame);
    // Drawers: one that refuses the view is deleted at once (false).
    virtual bool AddDrawer(std::unique_ptr<views::CDrawer> drawer);
    // Hook timer, load state, press refusal.
    virtual void OnHookTimer(UINT_PTR id);
    virtual void OnLoadFinished();
    virtual int GetDrawState();
    virtual bool CanPreserveContent();
    virtual bool RefusesPress(const void* handler);
    virtual bool IsToolAction(int code);
    virtual void OnStateReserved();
    virtual void DrawStateImage(CDC* dc, int drawState, const CRect& rect);
    void GetLoadProgress(std::uint64_t& done, std::uint64_t& total) override;
    // Deferred updates and the shown slice.
    virtual bool ApplyDeferredUpdate(LoadedImageRequest request);
    virtual bool ApplyDeferredReload();
    virtual void ReleasePendingData();
    virtual bool IsWaitingForData();
    void ShowVirtualSlice(const odm::VirtualSlice& slice, SliceOwner owner, bool noWait) override;
    // Point selection, repaint, tool cursor, study close, view state.
    virtual void OnPointSelectionChanged();
    virtual void OnRepaintRequest();
    virtual int GetReservedZero();
    virtual void RefreshToolCursor(UINT flags, POINT point);
    virtual void RefreshToolCursorOfHook(UINT flags, POINT point);
    // An empty UID removes every cut-line source.
    virtual void OnBeforeCloseStudy(const std::string& studyUid);
    virtual bool BuildViewStateJson(Json::Value& json);

    // --- The image-data provider answers --------------------------------------------------------
    WindowLevelPreset GetWindowLevelPreset() override;
    bool ResolveWindowLevelPreset(WindowLevelPreset& preset) override;
    ImageData::DataProperties& GetDataProperties() override;
    ImageData::ImageProcessingType& GetProcessingType() override;
    bool IsInverted() override;
    bool IsSubtractionOn() override;
    bool UsesImageMasks() override;
    bool UsesViewMasks() override;
    bool ShowsAnatomicBackground() override;
    bool IsFilterOn() override;
    bool IsRotationOn() override;
    bool CanFilter() override;
    bool CanProcess() override;
    bool SetFilter(std::int32_t kind, std::int32_t level, bool notify) override;
    void OnSubtractionRemoved() override;
    void OnSubtractionUnavailable() override;
    std::pair<ColorMaps::ColorMap, ColorMaps::ColorMap> GetColorMaps(const char* modality) override;
    ColorMaps::ColorMap GetColorMap() override;
    // A segment's new colour-map choice: the view takes its maps anew (NotifyViewChanged) and
    // announces it.
    void RefreshColorMaps() override;
    void GetClientSize(std::int32_t& width, std::int32_t& height) override;
    std::int32_t GetAlignment() override;

    // --- Lifecycle, segment, frame and pin (the view's own) -------------------------------------
    std::int32_t GetSerialNumber() const { return m_serialNumber; }
    // The number the frames and the measurement store know the view by: its serial number, under
    // which the store records the view that owns an edit.
    int GetImageNumber() override { return m_serialNumber; }
    // The pinned segment when pinned; else the segment of the view's pane; null without pane.
    CSegment* GetSegment() const override;
    CMultipleViewPane* GetPane() const override { return m_pane; }
    CScopeManager* GetScopeManager();
    // Whether the view's scope manager has a scope set: the frames that keep a scope type of their
    // own (the main and the mammography frame); the other frames' managers only stand in.
    bool HasScope();
    CToolsHandler* GetToolsHandler();
    CMouseTool* GetRoiSegmentationTool();
    // The region brush tool of the frame's tools handler; null without a handler or while the
    // structures' services make no brush.
    CMouseTool* GetBrushTool();
    bool IsPinned() const override { return m_pinState == PinState::ByUser || m_pinState == PinState::ByOtherView; }
    PinState GetPinState() const override { return m_pinState; }
    // Keeps the segment only for the states 1 and 2; whether the view is now pinned.
    bool SetPinState(PinState state, CSegment* segment) override;
    bool IsSelectedInPane() const override;
    // The client size in millimetres on the monitor that shows the view; false without window
    // or when the monitor is unknown.
    [[nodiscard]] bool GetPhysicalSize(double& width, double& height);
    void MapPointFromChildPaneView(POINT& point);
    void MapPointFromHostView(POINT& point);
    // The view of a pane nested in this one (the host view is the segment's GetHostView); none
    // until nested panes exist.
    virtual CBaseView* GetChildPaneView() const { return nullptr; }
    // The process-wide number a curved reformation gives each of its transversal views; 0 for
    // every other view.
    virtual std::int32_t GetTransversalId() { return 0; }
    void AddCutLineSource(SeriesRef series);
    bool HasAnalysisROIs();
    // The single-bit tests of the alignment code.
    // The bits as the bitmap view places its image by them: 0x01 middle, 0x02 top, 0x04 bottom;
    // 0x10 centre, 0x20 left, 0x40 right (so the default 0x11 centres it both ways).
    bool IsAlignedMiddle() const { return (m_alignment & 0x01) != 0; }
    bool IsAlignedTop() const { return (m_alignment & 0x02) != 0; }
    bool IsAlignedBottom() const { return (m_alignment & 0x04) != 0; }
    bool IsAlignedCentre() const { return (m_alignment & 0x10) != 0; }
    bool IsAlignedLeft() const { return (m_alignment & 0x20) != 0; }
    bool IsAlignedRight() const { return (m_alignment & 0x40) != 0; }
    // The name of the view's kind; a view without a kind of its own answers "Empty view".
    virtual std::wstring GetViewKindName();
    // The view's element of the on-demand loader, made on first request.
    OnDemandLoad::Queue::Instance& GetOnDemandLoader() override;

    // Notifications of every view.
    const NotificationMap& GetNotificationMap() const override;
    void OnLoadPriorityNotification(UINT_PTR first, UINT_PTR second);
    void OnDisplayOptionNotification(UINT_PTR command, UINT_PTR shown);
    void OnRebuildDrawersNotification(UINT_PTR first, UINT_PTR second);
    void OnViewChangedRequestNotification(UINT_PTR first, UINT_PTR second);
    void OnPointSelectionNotification(UINT_PTR first, UINT_PTR second);
    void OnRepaintNotification(UINT_PTR first, UINT_PTR second);
    virtual void OnSegmentNotification(UINT_PTR first, UINT_PTR second);
    void OnRedrawNotification(UINT_PTR first, UINT_PTR second);

    // --- Base operations
    // The logical height of the font the view's text drawer writes in; 0 without one.
    int GetTextFontHeight() const;

    // --- Paint path
    // The current back-end, chosen (and made) when `create` is set; the view keeps its reference.
    CViewRenderer* ChooseRenderer(bool create);
    void ReleaseRenderer();
    void DiscardRendererBuffers();
    // The paint structure of the paint running now; null outside a paint.
    const PAINTSTRUCT* GetCurrentPaint() const { return m_currentPaint; }
    std::uint32_t GetPaintCount() const { return m_paintCount; }
    bool IsPreservedPaint() const { return m_preservedPaint; }
    // The view's JSON document ("viewState", "drawContext").
    Json::Value& GetViewJson() { return m_viewJson; }
    // What the current paint drew, as the draw-context switch records it.
    Json::Value& GetDrawContextJson() { return m_viewJson["drawContext"]; }

    // --- View state
    // The GUI thread's current view, null when none.
    static CBaseView* GetCurrentView();
    void SetCurrentView();
    void LeaveCurrentView();
    static void SetMouseMoveCoalescing(bool on);
    static bool IsMouseMoveCoalescing();
    void Select() override;
    // Only a multiple-view pane holds views of these folders; any other pane leaves the view
    // without one.
    void SetPane(ISegmentPane* pane) override;
    void RefreshCursor() override;
    static BOOL RefreshCursorOfViewUnderMouse();
    void SetFrameActionCode(int code);
    // The tool the user chose for the view: the frame takes it as its view mode (with `reset` its
    // last view mode goes back to 0), which every view of the frame is told of, and the cursor
    // follows. Without a frame only the cursor is refreshed.
    void SetViewMode(int mode, bool reset) override;
    SeriesRef GetCutLineSource(std::size_t index);
    void RemoveCutLineSourceAt(std::size_t index);
    std::size_t GetCutLineSourceCount() const override { return m_cutLineSources.size(); }
    void SetAutoCutLines(bool on) override;
    bool GetAutoCutLines() const override { return m_autoCutLines; }
    void SetDrawingEnabled(bool on);
    bool IsDrawingEnabled() const { return m_drawingEnabled; }
    void SetCursorDrawn(bool drawn);
    bool IsCursorDrawn() const { return m_cursorDrawn; }
    void ShowRulers(bool on);
    void ShowTexts(bool on);
    void ShowMeasurements(bool on) override;
    void ShowSectionLines(bool on, bool cprView);
    // The queued redraw, unless the parent pane has its redraw suppressed.
    BOOL RedrawWindow(const RECT* rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void RequestRedraw(int kind);
    void SetRendererKind(int kind);
    int GetRequestedRendererKind() const { return m_requestedRendererKind; }
    int GetRendererKind() const { return m_rendererKind; }
    int GetZoomMode() const override { return m_zoomMode; }
    std::uint32_t GetAlignmentCode() const override { return m_alignment; }
    const std::string& GetValueMode() const { return m_valueMode; }
    bool IsScopeActive();
    bool IsValueRatioActive();
    POINT NormalizedToWindow(double x, double y);
    odm::VirtualSlice GetVirtualSlice();
    // The view type has every bit of the curved-reformation views (0x803).
    bool IsCprView();
    // The settings of the frame kind for the texts (those over burned-in annotations when the
    // current image has them) and for the section lines of this kind of view.
    bool AreTextsVisibleBySettings();
    bool AreSectionLinesVisibleBySettings();
    // The view shows series objects and its current image has burned-in annotations.
    bool ShowsBurnedInAnnotation();

    // --- Window/level, processing and view settings
    // The base blocks every mark; image views answer per bit.
    virtual bool IsMarkBlocked(std::uint32_t bits);
    virtual bool GetDefaultInvert();
    void ResetWindowLevelInScope(bool toScope) override;
    // The subtraction mode bits (1 the view's masks, 2 the image's own, 4 the anatomic
    // background) with the view's mask group, which only mode 1 uses.
    void SetSubtraction(std::uint32_t modeBits, const ImageData::SubtractionMasksGroup* group, bool toScope);
    // The processing flags and filter level of the view's own description. Setting takes only the
    // filter bits (8 soften, 16 sharpen, neither: no filter) with the level, routed as
    // SetSubtraction; the view's own change announces itself when the view is its pane's
    // selected one.
    void GetProcessingFlags(std::uint32_t& flags, std::int32_t& strength) override;
    void SetProcessingFlags(std::uint32_t flags, std::int32_t strength, bool toScope) override;
    std::uint32_t GetChangedMarks() const { return m_changedMarks; }
    std::uint32_t GetModifiedMarks() const { return m_modifiedMarks; }
    const WindowLevelPreset& GetCurrentWindowLevel() const override { return m_windowLevel; }
    const WindowLevelPreset& GetPreviousWindowLevel() const { return m_previousWindowLevel; }
    // The filter level a merged description without a level of its own takes.
    virtual std::int32_t GetDefaultFilterLevel();
    // The view type has every bit of the image-view family (0xb), whose settings segments carry.
    bool IsImageViewFamily();
    // The view's processing subtracts, so its window/level is the subtracted display's.
    bool SelectsFirstPresetSlot() const;
    // The conversions between absolute and relative window/level against the previous
    // window/level; false when it cannot serve as their reference.
    bool ToRelativeWindowLevel(double& width, double& centre);
    bool FromRelativeWindowLevel(double relativeWidth, double relativeCentre, WindowLevelPreset& target);

    // --- What a segment asks of the view (the rest of ISegmentView is answered above)
    // The segments ask through const views, while the view's own answers to the same questions
    // are not const; these give those answers, so the derived views override the view's own.
    std::int32_t GetViewKind() const final;
    bool IsEmpty() const final;
    bool CanShowSelection(const ImageSelection& selection) const final;
    // No view of these folders is nested in another one.
    ISegmentView* GetHostView() const override { return nullptr; }
    bool HasWindow() const override { return GetSafeHwnd() != nullptr; }
    bool IsVisible() const override;
    CWnd* GetWnd() const override { return const_cast<CBaseView*>(this); }
    // What the bag sets applies and what it leaves out stays, as ApplyViewSettings without
    // `resetUnset` does; the zoom, pan and invert the bag resets return to their defaults, and a
    // fitted apply of a bag without zoom and pan fits the image to the window.
    void ApplySegmentSettings(const ImageData::ViewSettings& settings, bool fit) override;
    void Redraw(std::uint32_t flags) override { RedrawWindow(nullptr, nullptr, flags); }
    // The code a segment keeps per view is the view's alignment code (rotation bits 0 to 2, flip
    // bits 4 to 6 in the segment's terms); the segment hands it to each of its views itself.
    std::int32_t GetOrientation() const override { return static_cast<std::int32_t>(m_alignment); }
    void SetOrientation(std::int32_t code, bool redraw) override;
    // The view alone, never its scope.
    void SetInverted(bool inverted) override { SetInvert(inverted, false); }
    // A view that takes another one's cell keeps its input state (mouse, alignment, zoom mode).
    void CopyViewValues(const ISegmentView& other) override;
    // The layout node the view was built from.
    void SetLayoutSegment(std::int32_t id, std::int32_t group) override;
    std::int32_t GetLayoutSegmentId() const override { return m_layoutSegmentId; }
    std::int32_t GetLayoutSegmentGroup() const override { return m_layoutSegmentGroup; }
    // Invalidates and announces the view.
    void OnSettingsChanged() override;

protected:
    // A single modified mark on or off (the all mark ends either way); the geometric marks are
    // set only on views of the image-view family.
    void SetModifiedMark(std::uint32_t bits, bool on);
    void SetGeometryMark(std::uint32_t bits, bool on);
    // The steps of ApplyViewSettings.
    void ApplyZoomSetting(const ImageData::ViewSettings& settings, bool resetUnset);
    void ApplyInvertSetting(const ImageData::ViewSettings& settings, bool resetUnset);
    void ApplyProcessingSetting(const ImageData::ViewSettings& settings, bool resetUnset);
    void ApplyWindowLevelSetting(const ImageData::ViewSettings& settings, bool resetUnset);
    // Every drawer of the list paints, in order; one added while the list paints paints too
    // (CBaseViewPaint.cpp).
    void DrawDrawers(CDC* dc);

public:
    // --- Loading state
    int RefreshDrawState();
    void StopLoadingAnimation();
    void OnLoadingAnimationTick();
    void PostDeferredUpdate(DeferredUpdateRequest request);
    utility::intrusive_ptr<Animate::CWaiting> GetWaitingAnimation();
    void OnMenuWaitingTick();
    // Drops every subscription of the view's pack, then subscribes its three event handlers.
    void Subscribe() override;
    int GetLoadPriority();
    void WaitForPendingPreviewLoad();
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    // The loader the view's requests and its loading element go to: the process's loader while
    // it is empty (the default); a test hands a loader of its own before the view loads anything.
    void SetLoaderAccess(OnDemandLoad::Queue::LoaderAccess loader);

    // --- Creation and loading requests
    // The parent is `parentWnd`, else the view's pane, else the main window (a frame that is its
    // own active frame). A view without pane takes that parent as its pane when it is one, else
    // the active pane of the main window's generic frame. The drawers are made once the window
    // exists.
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parentWnd, UINT id,
                CCreateContext* context = nullptr) override;
    // Asks the loader for the placeholders of the shown slice's series with the view's load
    // priority; the completion reloads the view on its own thread. False when the view's kind
    // loads nothing this way, without a series or without a placeholder in it.
    bool RequestShownImageLoad();
    // The view's load priority given to its loading element and to both pending requests
    // (notification 3).
    void UpdateLoadPriority();
    // A display option switched by its command (notification 46).
    void OnDisplayItemToggled(UINT command, bool on);
    // The orientation code of the view's processing after one operation: Reset takes the code
    // stored with the shown image, the others turn or flip it; a value outside the operations
    // changes nothing. With `notify` the graph is rebuilt, and the rebuild announced with
    // `announce`.
    void ApplyRotation(ImageData::ImageProcessingType::OrientationOperation operation, bool notify, bool announce);
    // The orientation code a processing description sets, taken into the view's processing;
    // whether the view's code changed (the caller rebuilds the graph).
    bool TakeOrientationOf(const ImageData::ImageProcessingType& processing);
    // Ends a contour tool of the selected view unless the application's current structure can
    // take contours drawn in it.
    void CheckContourToolForStructure();
    // The view's pane moves into `area`: the subscriptions to the events of the embedded working
    // area it leaves are cut, and those of the one it enters (if any) made.
    void RebindWorkingAreaEvents(class CWorkingAreaWnd* area);
    // A client point as fractions of the window's width and height (0 along an empty dimension).
    zolib::Point2 WindowToNormalized(POINT point);
    // The tag the working area gave the view's pane; 0 without pane.
    std::int32_t GetPaneTag() const;
    // Set while the user drags a slider knob among the view's drawers, so that cine waits and
    // the knob stays filled; the view clears it when it loses the mouse capture, as the release
    // that would clear it then goes elsewhere.
    bool IsSliderTracking() const { return m_sliderTracking; }
    void SetSliderTracking(bool tracking) { m_sliderTracking = tracking; }
    // --- Mouse and keyboard routing
    // The view is its thread's current view (the view under the mouse).
    bool IsCurrentView() const { return GetCurrentView() == this; }
    // A press or release handler: the view operation run with the message's flags and point.
    // Each handler is one constant, known by its address (RefusesPress is handed it).
    struct ButtonHandler {
        void (CBaseView::*run)(UINT flags, POINT point);
    };
    static const ButtonHandler* DispatchButtonActionHandler();
    static const ButtonHandler* DispatchButtonUpActionHandler();
    static const ButtonHandler* ContextCommandHandler();
    // The press and release handlers of a mouse tool of the buttons' settings; null for the tool
    // that does nothing.
    static const ButtonHandler* GetMouseToolDownHandler(const struct MouseButtonAction& tool);
    static const ButtonHandler* GetMouseToolUpHandler(const struct MouseButtonAction& tool);
    // The mouse tool a button setting names ("LeftButton", "RightButton", ...); null when it
    // names none or the tool does nothing.
    static const struct MouseButtonAction* GetMouseTool(int settingValue);
    // A click on a view that is not selected only selects it.
    static bool FirstClickOnlySelects();
    // The steps every press and release share (touch-mode rule, one button at a time, selection,
    // capture, the corner-text container's first chance at the left button) around the handler;
    // `button` is an MK_ bit (0 on a release passes always), `handler` may be null. A double
    // click reaches the container as one. The release answers whether the view is still there:
    // false when what ran for it closed the view, which the caller then no longer touches.
    enum class PressKind { Single, Double };
    void OnMouseButtonDown(UINT flags, POINT point, UINT button, const ButtonHandler* handler,
                           PressKind kind = PressKind::Single);
    bool OnMouseButtonUp(UINT flags, POINT point, UINT button, const ButtonHandler* handler);
    // The corner-text container's mouse part, when the view passes it mouse events now: not
    // while a measurement is made or edited in the view, nor (with a point) while the point lies
    // in the shutter or the frame's action code is odd.
    views::CMouseDrawer* ContainerTakingMouse();
    views::CMouseDrawer* ContainerTakingMouseAt(UINT flags, POINT point);
    // The corner-text container among the view's drawers; null while it has none.
    views::CDrawer* GetInformationContainer() const { return m_informationContainer; }
    // Repaints when the container's answer asks for it; the answer.
    UINT RedrawFor(UINT bits);
    // The base handlers by action code, in press and release pairs: 2/3 point selection, 4/5
    // pan, 6/7 rotate, 8/9 zoom, 10/11 rectangle, 12/13 window/level, 14/15 window/level
    // rectangle, 30/31 probe, 78/79 magnifier, 80/81 browsing. A press records the action anchor
    // and switches to the release code; a release ends the action and refreshes the cursor.
    virtual void OnButtonAction(UINT flags, POINT point);
    virtual void OnButtonActionUp(UINT flags, POINT point);
    virtual void OnPanButtonDown(UINT flags, POINT point);
    virtual void OnPanButtonUp(UINT flags, POINT point);
    virtual void OnRotateButtonDown(UINT flags, POINT point);
    virtual void OnRotateButtonUp(UINT flags, POINT point);
    virtual void OnZoomButtonDown(UINT flags, POINT point);
    virtual void OnZoomButtonUp(UINT flags, POINT point);
    virtual void OnZoomRectButtonDown(UINT flags, POINT point);
    virtual void OnZoomRectButtonUp(UINT flags, POINT point);
    virtual void OnWindowLevelButtonDown(UINT flags, POINT point);
    virtual void OnWindowLevelButtonUp(UINT flags, POINT point);
    virtual void OnWindowLevelRectButtonDown(UINT flags, POINT point);
    virtual void OnWindowLevelRectButtonUp(UINT flags, POINT point);
    virtual void OnProbeButtonDown(UINT flags, POINT point);
    virtual void OnProbeButtonUp(UINT flags, POINT point);
    virtual void OnMagnifyButtonDown(UINT flags, POINT point);
    virtual void OnMagnifyButtonUp(UINT flags, POINT point);
    virtual void OnStackButtonDown(UINT flags, POINT point);
    virtual void OnStackButtonUp(UINT flags, POINT point);
    // The release of the mouse tools that keep no state of their own.
    void OnSharedButtonUp(UINT flags, POINT point);
    // The rectangle a rubber band drew (client coordinates); nothing here.
    virtual void OnRectangle(const RECT& rect);
    // Browsing: 0 undecided, 1 vertical, 2 horizontal.
    int GetBrowseDirection() const { return m_browseDirection; }
    // The browse direction after a movement (dx, dy) from the browse anchor, for a pane that
    // allows the two axes; `switched` tells that it changed or was decided.
    static int NextBrowseDirection(int direction, int dx, int dy, bool vertical, bool horizontal, int deadZone,
                                   bool& switched);
    void UpdateBrowseDirection(POINT point);
    // The configured tool of the one button down starts once the mouse leaves the dead zone
    // around the action anchor; whether it started.
    bool StartPressAndMove(POINT point);
    // The message handlers of every view.
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnLButtonDblClk(UINT flags, POINT point);
    void OnRButtonDown(UINT flags, POINT point);
    void OnRButtonUp(UINT flags, POINT point);
    void OnRButtonDblClk(UINT flags, POINT point);
    void OnMButtonDown(UINT flags, POINT point);
    void OnMButtonUp(UINT flags, POINT point);
    void OnMButtonDblClk(UINT flags, POINT point);
    LRESULT OnXButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnXButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnXButtonDblClk(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(UINT flags, POINT point);
    BOOL OnMouseWheel(UINT flags, short delta, POINT point);
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT message);
    void OnCaptureChanged(HWND window);
    void OnContextMenu(HWND window, POINT point);
    // --- Action cursors and key states
    // The action the settings' button index 0 to 7 names ("LeftButton", "RightButton"), from the
    // application's table; null for any other index. Its name as the options list it; an empty
    // text for any other index.
    static const struct MouseButtonAction* GetMouseAction(int index);
    static void GetMouseActionName(int index, std::wstring& text);
    // Called when a measurement ends: with single-shot measurements (or the value ratio) the
    // measurement tool is left for code 0 (true); otherwise it stays, a running one returning to
    // its even code unless the manager's active measurement is this view's (false).
    bool ResetMeasurementAction();
    // Finishes or drops the measurement being created or edited in the view; true when the view
    // had one and it is gone.
    bool EndMeasurementInView();
    // Ends the view's polygon edit; `analysisTool` tells whether the frame's action is one of the
    // quantitative-analysis region tools (106 to 111).
    void EndToolAndTestCode(bool& analysisTool);
    // Whether the point lies further from the last mouse point, along either axis, than a
    // fortieth of the client's larger side.
    bool IsBeyondDragThreshold(POINT point);
    // The repeat timer of the drawers while a button is held: the tick goes to the thread's
    // current view while it holds the mouse; otherwise that view is left.
    static void DrawerRepeatTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
    // The mark a structure edit sets on the view, which chooses the first marks' cursors.
    void SetStructureEditMark(bool on) { m_structureEditMark = on; }
    bool GetStructureEditMark() const { return m_structureEditMark; }
    // A press of the view's tool is being carried out (its button is still down).
    bool IsActionInProgress() const { return m_actionInProgress; }
    // WM_SETCURSOR's lParam as the mouse would send it: the client area, for a mouse move.
    static constexpr LPARAM kMouseMoveCursorQuery =
        static_cast<LPARAM>((static_cast<DWORD>(WM_MOUSEMOVE) << 16) | HTCLIENT);
    // Sends the view the cursor query of a mouse move in its client area, when the window under
    // the cursor is the view's.
    void RefreshCursorWhenUnderMouse();

    // --- Value formatting, the value-units menu and the window/level preset menus
    // The text of a value the view shows: the decimals follow how fine one stored step is in
    // displayed units and how large the view's values can get. `fromFused` asks the fused view.
    virtual std::wstring FormatValue(double value, int digits, bool fixed, bool fromFused);
    // The same for a window/level value; a width (`isWidth`) takes the magnitude of a difference.
    std::wstring FormatPixelValue(double value, bool isWidth, int digits, bool fixed, bool fromFused) override;
    // Inserts, refreshes or removes the value-units submenu at `position` (-1 at the end).
    void AddValueUnitsMenu(CMenu* menu, int position);
    // The preset submenu of a series: the DICOM presets of `image` (none when null or when
    // `firstDicomId` is -1) with ids from `firstDicomId`, then the settings presets of the series'
    // modality with ids from `firstSettingsId`, a separator between the two groups; the item equal
    // to `current` checked (the last one when several are). Null when no item came; the caller
    // owns the popup.
    HMENU BuildWindowLevelPresetMenu(const WindowLevelPreset& current, const SeriesRef& series,
                                     const utility::intrusive_ptr<odm::Image>& image, int firstDicomId,
                                     int firstSettingsId);
    // The DICOM preset `index` of the image and its menu text; false when the image has none of
    // that number or the preset is not meant for the view's present display.
    bool FormatDicomPresetItem(const utility::intrusive_ptr<odm::Image>& image, std::uint32_t index,
                               WindowLevelPreset& preset, std::wstring& label);
    // A preset named "%PRESET<n>" becomes the view's current image's DICOM preset n (with
    // `fused`, of the fused series of a fusion view). True when the preset is no such name or was
    // replaced; false when there is no series, no image or no such preset, or the preset does
    // not fit the view's display.
    static bool ResolvePresetPlaceholder(CBaseView& view, WindowLevelPreset& preset, bool fused);
    bool ResolvePresetPlaceholder(WindowLevelPreset& preset, bool fused) override
    {
        return ResolvePresetPlaceholder(*this, preset, fused);
    }
    // --- Cut-line sources menu, colour maps and the view state
    // Rebuilds the cut-lines submenu in place after its first item.
    void UpdateCutLinesMenu(CMenu* menu, bool addAutoItem);
    // Empties the cut-line sources and drops the source object.
    void ClearCutLineSources() override;
    // Takes the cut-line sources, source object, plane and automatic flag of `other`; nothing for
    // a view of another folder.
    void CopyCutLineState(const ISegmentView& other) override;
    // The graph recomputed the view's window: the selected view of a pane tells the application
    // (notification 36), so that the window/level controls follow it.
    void OnGraphWindowChanged();
    // The view's accessible children: its drawers in list order, then the context menu's toolbar
    // while that menu belongs to this view.
    int GetAccessibleChildCount() override;
    CAccessibleChild* GetAccessibleChild(int index) override;
    // --- Context commands and the measurement menu
    // The view context menu of that menu resource at a client point; nothing in a pane of the
    // registration kind.
    void ShowViewContextMenu(UINT menu, POINT point);
    // The menu of the measurement under the cursor at a client point, trimmed to its type.
    void ShowMeasurementMenu(POINT point);
    // The first pop-up of `menu` (loaded already) trimmed for a measurement of that type and
    // second count on this view; `ratioComplete`: the thread's value ratio is complete for it.
    // Null when the menu has no first pop-up.
    HMENU BuildMeasurementMenu(CMenu& menu, int type, int count, bool ratioComplete);

    // --- What the frames ask of the view beyond the operations above
    IFramePane* GetFramePane() override { return m_pane; }
    IFrameSegment* GetFrameSegment() override;
    // The view itself when its class shows series objects; null otherwise.
    CViewContext* GetViewContext() override;
    ImageData::ViewDataProvider* GetDataProvider() override { return this; }
    // The series of the view context's current object; null for a view of no series objects.
    SeriesRef GetCurrentSeriesBase() override;
    odm::SeriesSubset GetViewImageSelection(bool base) override;
    // Shown as a segment shows it: the segment's side knows what owns the view's loads.
    void ShowVirtualSlice(const utility::intrusive_ptr<odm::Image>& image,
                          const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder, int item) override;
    void RedrawView() override { RedrawWindow(); }
    // The view applies its frame's mode as its action code.
    int GetViewMode() override { return GetActionCode(0, POINT{0, 0}); }
    // The view's own magnified picture into another owner's DC; without a DC only whether the
    // view can draw one.
    bool DrawMagnifiedImage(HDC dc, CMagnifierInfo* info) override;
    // A patient point as a normalised point of the image the view shows, through its plane;
    // none without a valid plane.
    std::optional<zolib::Point2> ToViewCoordinates(const zolib::Point3& point) override;
    // The font the view's overlay texts are written in, which the magnifier writes in too.
    bool GetTextFont(LOGFONTW& font) override;

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    void OnPaint();
    // Closes the frame's magnifier when it follows this view: its graph shares this view's stages
    // and it asks the view's window on every tick.
    void DetachMagnifierFromView();

    // A shutter tracker goes back to the services that made it.
    struct ShutterTrackerDeleter {
        void operator()(CShutterRectTracker* tracker) const;
    };

    // --- Fields, in order ------------------------------------------------------------------------
    std::int32_t m_serialNumber;
    // The back-end: requested kind (0 automatic), recorded kind, counted renderer.
    int m_requestedRendererKind = 0;
    int m_rendererKind = -1;
    CViewRenderer* m_renderer = nullptr;
    PAINTSTRUCT* m_currentPaint = nullptr;
    // MK_ buttons this view took the capture for.
    std::uint32_t m_heldButtons = 0;
    POINT m_lastMousePoint{0, 0};
    POINT m_actionAnchor{0, 0};
    // The wheel delta not yet turned into a step, with its sign (TakeWheelNotches keeps it).
    int m_wheelRemainder = 0;
    WindowLevelPreset m_windowLevelAtButtonDown;
    std::uint32_t m_keyStateAtButtonDown = 0;
    // The pin state, with the pinned segment while pinned.
    PinState m_pinState = PinState::NotPinned;
    CSegment* m_pinnedSegment = nullptr;
    bool m_actionInProgress = false;
    bool m_pressAndMove = false;
    // 0 none, 1 the view's pane is being dragged onto another pane.
    std::int32_t m_viewDragMode = 0;
    CGenericFrameWnd* m_frame = nullptr;
    CMultipleViewPane* m_pane = nullptr;
    // The layout node the view was built from: its id and group index, -1 for none.
    std::int32_t m_layoutSegmentId = -1;
    std::int32_t m_layoutSegmentGroup = -1;
    bool m_inPaint = false;
    bool m_captureChanged = false;
    bool m_sliderTracking = false;
    bool m_preservedPaint = false;
    std::vector<SeriesRef> m_cutLineSources;
    SeriesRef m_cutLineSourceObject;
    bool m_autoCutLines = false;
    WindowLevelPreset m_windowLevel;
    WindowLevelPreset m_previousWindowLevel;
    std::uint32_t m_changedMarks = 0;
    std::uint32_t m_modifiedMarks = 0;
    bool m_invert = false;
    ImageData::ImageProcessingType m_processing;
    ImageData::DataProperties m_dataProperties;
    std::string m_valueMode = "WL";
    bool m_probeToolActive = false;
    std::uint32_t m_alignment = kDefaultAlignment;
    int m_zoomMode = 0;
    POINT m_browseAnchor{0, 0};
    // 0 undecided, 1 vertical, 2 horizontal.
    int m_browseDirection = 0;
    std::uint32_t m_paintCount = 0;
    BITMAPINFOHEADER m_bitmapHeader{};
    std::chrono::steady_clock::time_point m_lastPaintTime;
    std::int64_t m_reservedValue = 10;
    // A redraw request draws at once only when more than this has passed since the last paint.
    std::chrono::microseconds m_immediateRedrawInterval{100000};
    std::uint8_t m_probeChangedPending = 0;
    std::uint8_t m_measurementsChangedPending = 0;
    // 2 black, 3 white, else the setting.
    int m_backgroundMode = 0;
    std::vector<std::unique_ptr<views::CDrawer>> m_drawers;
    // The corner-text container: the first drawer of that kind added that reacts to the mouse,
    // the one drawer the view routes mouse events to. It lives in m_drawers.
    views::CDrawer* m_informationContainer = nullptr;
    views::CMouseDrawer* m_informationContainerMouse = nullptr;
    std::unique_ptr<OnDemandLoad::Queue::Instance> m_loadingElement;
    // Guards the pending lists and series, the shown slice and the deferred-update request.
    std::recursive_mutex m_viewLock;
    // The running shutter edit of a bitmap view, or null; the manual shutter (type 0 none, the
    // corners in normalised image coordinates).
    std::unique_ptr<CShutterRectTracker, ShutterTrackerDeleter> m_shutterTracker;
    int m_manualShutterType = 0;
    zolib::Point2 m_shutterCorner1;
    zolib::Point2 m_shutterCorner2;
    odm::VirtualSlice m_shownSlice;
    SliceOwner m_owner;
    std::atomic<bool> m_waitingForData{false};
    UINT_PTR m_loadingAnimationTimer = 0;
    UINT_PTR m_deferredUpdateTimer = 0;
    DeferredUpdateRequest m_deferredUpdate;
    utility::intrusive_ptr<Animate::CWaiting> m_loadingImage;
    utility::intrusive_ptr<Animate::CFailed> m_failureImage;
    utility::intrusive_ptr<Animate::Animation> m_animationDriver;
    utility::intrusive_ptr<Animate::Bitmap> m_animationRegistration;
    Json::Value m_viewJson;
    std::int32_t m_viewValue = 0;
    bool m_drawingEnabled = true;
    bool m_cursorDrawn = false;
    bool m_measurementsVisible = true;
    bool m_pointSelectionShown = false;

    // --- Base members
    // The map chain the view was registered with, taken in OnCreate while the object is whole.
    // A view deleted with its window still open ends that window from this class's destructor,
    // where the object is only a base view: the manager is then told this chain, so that the
    // codes of the derived classes' maps leave it too.
    const NotificationMap* m_registeredNotificationMap = nullptr;
    bool m_endingAsView = false;

    // --- Paint path members
    // What the last full paint had under its loading indicator, before the indicator shaded it:
    // a repaint from the retained picture puts it back first, so that the indicator is not shaded
    // twice. Empty when the last full paint kept nothing.
    platform::GdiHandle<HBITMAP> m_underIndicator;
    CRect m_underIndicatorRect;

    // --- Loading state members
    OnDemandLoad::Image::detail::Task m_pendingImageRequest;
    OnDemandLoad::Image::detail::Task m_pendingOwnerRequest;
    OnDemandLoad::Image::detail::Task m_pendingPreviewRequest;
    utility::intrusive_ptr<Animate::CWaiting> m_menuWaitingImage;
    OnDemandLoad::Queue::LoaderAccess m_loaderAccess;
    // Closures handed to the loader and to the animation hold it weakly: once the view is gone
    // they find it expired and do nothing. Read and dropped on the view's thread only.
    std::shared_ptr<int> m_lifetimeToken = std::make_shared<int>(0);

    // A load of the placeholder's image, or a wait for a request (left empty), through the loader.
    OnDemandLoad::Image::detail::Task RequestImageOfOwner(const utility::intrusive_ptr<odm::VirtualImage_C>& owner,
                                                          OnDemandLoad::CompletionCallback callback,
                                                          std::int32_t priority);
    void WaitForRequest(OnDemandLoad::Image::detail::Task& request);
    // Runs on a loader thread: hands the loaded image and the owner to the view's thread as a
    // loaded-image update, while the view still shows the placeholder.
    OnDemandLoad::CompletionCallback MakeImageLoadCompletion(
        CGenericFrameWnd* frame, const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder,
        const SliceOwner& owner);
    void StartLoadingAnimation();
    void EndLoadingAnimation();

    // --- Creation members
    // A load of every placeholder the series holds now, and a new priority of a pending request,
    // through the view's loader (the process's, unless a test gave one).
    OnDemandLoad::Image::detail::Task RequestImagesOfSeries(const SeriesRef& series,
                                                            OnDemandLoad::CompletionCallback callback,
                                                            std::int32_t priority);
    bool SetRequestPriority(const OnDemandLoad::Image::detail::Task& request, std::int32_t priority);
    // Runs on a loader thread: once the series' placeholders are in, the view goes on on the
    // frame's thread (OnSeriesLoaded) while it still shows a slice of `series`.
    OnDemandLoad::CompletionCallback MakeSeriesLoadCompletion(CGenericFrameWnd* frame, const SeriesRef& series);
    // Asks for the placeholders that came meanwhile, lets the finished request go when there are
    // none, and reloads the view.
    void OnSeriesLoaded();
    // The two handlers of the embedded working area's shown and hidden events, kept under the
    // area's address.
    void SubscribeToEmbeddedArea(class CEmbeddedWorkingAreaWnd& area);

    // --- Routing members
    // The buttons' tools run their press and release through these.
    void RunDispatchButtonAction(UINT flags, POINT point);
    void RunDispatchButtonUpAction(UINT flags, POINT point);
    void RunContextCommand(UINT flags, POINT point);
    // A press of a middle or extra button (MK_ bit) with the tool of its setting.
    void OnOtherButtonDown(UINT flags, POINT point, UINT button, bool addButton, bool pressAndMove);
    void OnOtherButtonUp(UINT flags, POINT point, UINT button);
    const struct MouseButtonAction* GetToolOfButton(UINT button);
    // The press and release steps every base handler shares.
    void BeginBaseAction(POINT point, int releaseCode);
    void EndBaseAction();

    // --- Cursor members
    bool m_structureEditMark = false;

    // --- Cut-state members
    // The parts of BuildViewStateJson: the shown and source series with the current image of a
    // view of series objects, and the load state with the pending requests for placeholders.
    void WriteViewContext(Json::Value& state, class CViewContext& context);
    void WriteLoadingState(Json::Value& state);
    bool OwnsCurrentContextMenu() const;
    // --- Clipboard members
    // Set while RenderViewToDib draws, so that drawing can leave out what only belongs on screen.
    bool m_renderingToDib = false;
};
