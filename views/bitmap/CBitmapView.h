#pragma once
// The middle layer of the 2D views: a view whose content is the bitmap its image-data graph
// computes, with zoom, pan, alignment and flips, a manual shutter, the point-selection cross-hair
// and the contours of the ROI tools. It is never shown by itself: the image, section,
// reprojection, curved and fusion views derive from it, create its graph and draw its bitmap.
#include "core/geometry/Point3.h"
#include "core/geometry/Polygon.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameBitmapView.h"
#include "imagedata/BitmapViewDataProvider.h"
#include "views/bitmap/BitmapViewPlanes.h"
#include "views/base/CBaseView.h"
#include "views/base/CViewTransformation.h"
#include "views/neighbours/OverlayPoint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ImageData {
class FrameData;
class Graph;
}

class CMagnifierInfo;

namespace zolib {
class RegionGrowing_C;
}

class CBitmapView : public CBaseView,
                    public ImageData::BitmapViewDataProvider,
                    public CViewTransformation,
                    public IFrameBitmapView {
public:
    // The kinds of point-selection cursor: none, plain, approaching the point.
    struct PointSelectionCursor {
        int kind = 0;
        POINT point{0, 0};
        // The distance reported with an approaching cursor.
        double distance = 0;
    };
    struct PointSelectionState {
        bool active = false;
        bool shown = false;
    };

    CBitmapView();
    ~CBitmapView() override;

    // --- Overrides of the base view -------------------------------------------------------------
    IFrameBitmapView* AsFrameBitmapView() override { return this; }
    HRESULT DrawContent(CDC* dc, int drawState) override;
    COLORREF GetBackgroundColor() override;
    std::uint32_t GetViewType() override { return frames::ToKind(frames::ViewType::Bitmap); }
    UINT GetContextCommand() override { return 237; }

    // --- The frames' questions of a bitmap view --------------------------------------------------
    IFrameView* AsFrameView() override { return this; }
    // The magnifier's millimetre scale along the left and bottom edges of `rect`, through the
    // magnifier's graph.
    bool DrawScaleMark(HDC dc, const RECT& rect, ImageData::Graph* graph) override;
    // Whether the view has the view type of the off-screen export view.
    bool IsExportView() override;
    bool HasImageGraph() override { return GetGraph(false) != nullptr; }
    // Gives the view pin state `state` (0 lets it go, 2 keeps what it shows now) through its
    // pane's segment manager, which gives a pinned view a segment of its own; redrawn with
    // `redraw`. Nothing without a segment manager or for another state.
    void PinView(int state, bool redraw) override;

    // --- The bitmap-view data provider ----------------------------------------------------------
    ImageData::Graph* GetGraph(bool create) override;
    utility::intrusive_ptr<ImageData::Source> GetSource() override;
    void GetPan(double& x, double& y) override;
    void GetPanCorrection(double& x, double& y) override;
    ImageData::DisplayedImageDataProvider* GetDisplayedImage() override;
    // Zoom from the base view's zoom, pan from GetPan; always true.
    bool GetZoomAndPan(double& zoom, double& x, double& y) const override;
    // The view's graph as it is, none made.
    ImageData::Graph* GetImageGraph() const override;
    // The view's magnification (the provider scale).
    double GetScale() const { return m_magnification; }

    // --- The view transformation ----------------------------------------------------------------
    zolib::Point2 ImageToNormalized(const zolib::Point2& point) override;
    zolib::Point2 NormalizedToImage(const zolib::Point2& point) override;
    void ImageRectToView(RECT& rect) override;
    std::optional<POINT> ImageToViewPoint(const zolib::Point2& point, int flag) override;
    zolib::Point2 ImageToView(const zolib::Point2& point, int flag) override;
    zolib::Point2 ViewToImage(const zolib::Point2& point) override;
    POINT NormalizedToViewPoint(const zolib::Point2& point) override;
    zolib::Point2 NormalizedToView(const zolib::Point2& point, int flag) override;
    zolib::Point2 NormalizedToUnturnedView(const zolib::Point2& point) override;
    zolib::Point2 UnturnedViewToNormalized(const zolib::Point2& point) override;
    // NormalizedToViewPoint of every point, reading the zoom and pan once.
    std::vector<POINT> NormalizedToViewPoints(const std::vector<zolib::Point2>& points);

    // --- The virtual operations the bitmap view adds, in their table's order ---------------------
    virtual void GetImageSize(SIZE& size);
    virtual bool GetPixelSize(SIZE& size, zolib::Point2& spacing);
    virtual int ViewPolygonToImage(zolib::Polygon& polygon);
    virtual zolib::Point2 ViewToImageSpace(const zolib::Point2& point);
    virtual void ImagePolygonToView(zolib::Polygon& polygon);
    virtual bool AreCurvesVisible();
    virtual bool HasImagePlane();
    virtual const ImagePlaneGeometry* GetImagePlaneGeometry();
    virtual bool IsInteractionIdle();
    virtual void ApplyWheelZoom(double zoom);
    virtual void GetPanLimits(const zolib::Point2*& a, const zolib::Point2*& b);
    virtual void SetMagnification(double factor);
    void SetPan(double x, double y) override;
    void SetZoomAndPan(double zoom, double x, double y) override;
    virtual void ResetZoomPan();
    virtual void OnGraphRebuilt();
    virtual bool HitTestStructureContour(POINT point);
    virtual ImageData::Graph* CreateGraph();
    virtual void ReleaseDisplayData();
    virtual ImageData::Graph* CreateLiveWireGraph();
    virtual void OnSectionLineButtonDown(UINT flags, POINT point);
    virtual void OnMeasurementButtonDown(UINT flags, POINT point);
    virtual void OnMeasurementButtonUp(UINT flags, POINT point);
    virtual void OnSectionLineButtonUp(UINT flags, POINT point);
    virtual void StartMeasurement(UINT flags, POINT point);
    virtual void OnShutterRectangleButtonDown(UINT flags, POINT point);
    virtual void OnShutterEllipseButtonDown(UINT flags, POINT point);
    virtual void OnShutterEditButtonDown(UINT flags, POINT point);
    virtual void OnWindowLevelRectangle(const RECT& rect);
    virtual void OnSelectContourButtonDown(UINT flags, POINT point);
    virtual void OnSelectContourButtonUp(UINT flags, POINT point);
    virtual void OnFreehandContourButtonDown(UINT flags, POINT point);
    virtual void OnPolygonContourClick(UINT flags, POINT point);
    virtual void OnLiveWireClick(UINT flags, POINT point);
    virtual void OnRoiBrushButtonDown(UINT flags, POINT point);
    virtual void OnMagicWandButtonDown(UINT flags, POINT point);
    virtual void FinishContour(UINT flags, POINT point);
    virtual void OnMagicWandButtonUp(UINT flags, POINT point);
    virtual void GetInitialPan(double& x, double& y);
    virtual PointSelectionState GetPointSelectionState();
    // E_FAIL here: the derived views draw the bitmap.
    virtual HRESULT DrawBitmap(CDC* dc);
    virtual HRESULT DrawToolOverlay(CDC* dc);
    virtual HRESULT DrawCurves(CDC* dc);
    virtual void DrawPointSelectionCursor(CDC* dc);
    virtual void GetSelectedPoint(zolib::Point3& point);
    virtual PointSelectionCursor GetPointSelectionCursor();
    virtual void OnCutLineSourcesChanged();
    virtual void OnActionCodeChanged(int oldCode, int newCode);
    virtual void OnStructureDisplayChanged();
    virtual void OnStructureChanged(const void* structure);
    virtual void OnStructureDisplayChangedAgain();
    // The calibrated size in millimetres of one pixel of the monitor that shows `screenRect`;
    // false when that monitor is not calibrated. Answered from the application state's monitors.
    [[nodiscard]] virtual bool GetMonitorPixelSize(const RECT& screenRect, double& size);

    // --- Drawing operations of the derived views -------------------------------------------------
    // False when the bitmap information or the bits are null; else a COLORONCOLOR StretchDIBits.
    bool BlitBitmap(CDC* dc, double x, double y, int width, int height, const BITMAPINFO* bitmapInfo, const void* bits);
    // The background outside the bitmap: all of `client` when `bitmap` is empty, else the bands
    // around it (left, top, right, bottom) that have a size.
    static void FillBackground(CDC* dc, const RECT& client, const RECT& bitmap, COLORREF colour);
    // The draw context's "bitmapPosition": "TopLeft", "TopRight" and "BottomRight", the view
    // points (x, y) of the image corners (0, 0), (1, 0) and (1, 1) under the view transformation.
    void RecordBitmapPosition(Json::Value& context);
    // Blits the lent frame at `position` when it has pixels; the frame is released always.
    void BlitImage(CDC* dc, ImageData::FrameData* frame, const BITMAPINFO* bitmapInfo, POINT position);
    // Where the graph's output frame goes: the zoom/pan stage's offset, rounded to whole pixels
    // (halves up). The offsets of the zoom's placement may fall a rounding error short of a
    // whole pixel; truncated, the frame would sit a pixel off.
    static POINT RoundedOutputOffset(const ImageData::Graph& graph);
    // Which display table colours the magnifier's picture: always the view's, or the magnifier's
    // own while exactly one of the two graphs is inverted (a magnifier set to invert by itself).
    enum class MagnifierColours { Views, OwnWhenInvertedAlone };
    // The magnifier's picture of the view (CBitmapViewMagnifier.cpp): the magnifier's own graph,
    // made from the view's graph and its saved state when the magnifier has none, when the
    // stages it shares went with a rebuild of the view's graph, or when the view's colour map or
    // display format changed since it was made; zoomed to the magnifier's area (screen pixels)
    // at the magnifier's zoom, and blitted at the magnifier's corner plus the rounded output
    // offset, in the colours `colours` picks and the frame's own size and format. The
    // magnifier's graph when a picture was drawn; null without a view graph, a magnifier graph
    // or a frame to draw.
    ImageData::Graph* DrawMagnifierPicture(CDC& dc, CMagnifierInfo& info, MagnifierColours colours);
    // The graph is let go by everything that samples it: a magnifier that shows this view (its
    // chain shares the graph's nodes), the live-wire and magic-wand graphs and the wand's region;
    // m_graph is null afterwards. The derived view that made the graph drops its own reference
    // after this.
    void DetachGraph();
    bool DrawShutter(CDC* dc, ImageData::Graph* graph, const POINT* offset);
    bool GetShutterRect(RECT& out, ImageData::Graph* graph);
    void DrawEditedContour(CDC* dc);
    // Drops the contour being drawn with its live-wire path and undo steps.
    void ClearEditedContour();
    void DrawMagicWandRegion(CDC* dc);
    // `mask`: one byte per pixel of the graph's output, `width` x `height`.
    void DrawMaskOverlay(CDC* dc, const std::uint8_t* mask, int width, int height);
    // A point of the ROI resampling tool's set where DrawPlanePoints drew it, with its label.
    struct DrawnPlanePoint {
        POINT place{};
        std::wstring label;
    };
    // The first `setCount` of `points` that lie within 0.01 mm of `geometry`'s plane: `icon` with
    // its top-left corner 5 pixels left of and above each, and its label in RGB(0, 220, 100), with
    // a transparent background and no prefix processing, in the box from 3 to 50 pixels right of
    // and below it (CBitmapViewPlanePoints.cpp). Those drawn, in order.
    std::vector<DrawnPlanePoint> DrawPlanePoints(CDC& dc, const ImagePlaneGeometry& geometry, HICON icon,
                                                 const std::vector<views::OverlayPoint>& points, int setCount);
    // Where the image sits when it is smaller than the view, from the alignment code.
    void ComputeAnchors();
    double GetHorizontalAnchor() const { return m_horizontalAnchor; }
    double GetVerticalAnchor() const { return m_verticalAnchor; }

    // --- Key-state handlers
    // The keyboard hook's notifications of a key held alone. Ctrl (began, ended) and Shift refresh
    // the cursor of a tool that Ctrl or Shift changes; Escape ends the measurement being drawn in
    // the view once, until Escape is released.
    void OnCtrlAlone(UINT_PTR first, UINT_PTR second);
    void OnShiftAlone(UINT_PTR first, UINT_PTR second);
    void OnEscapeAlone(UINT_PTR first, UINT_PTR second);
    void OnEscapeAloneEnded(UINT_PTR first, UINT_PTR second);

    // --- Window/level, graph and cut-line plane
    // The view's window/level: with `scoped` handed to the scope or the segment; else stored in
    // the data properties and, with a graph, resolved (`absolute` keeps it as the previous
    // window/level too), applied to the graph and announced (36 to the frame whose active view
    // this is, 37 when a fusion view over this view is active).
    void ApplyWindowLevelPreset(const WindowLevelPreset& preset, bool scoped, bool absolute) override;
    // The base's window/level slot: an absolute preset through ApplyWindowLevelPreset.
    void SetWindowLevel(const WindowLevelPreset& preset, bool toScope) override;
    // The release of a window/level drag (13): a window/level that the drag changed reaches the
    // view's scope, then the base release runs.
    void OnButtonUpAction(UINT flags, POINT point);
    void OnWindowLevelButtonUp(UINT flags, POINT point) override;
    // A drag starts from the window/level the view shows: the graph's current preset, also when
    // the graph chose it itself and the view's own record of it is still empty.
    void SaveWindowLevel() override;
    // The window/level rectangle (14): a layered rubber band from the point; a rectangle drawn
    // over a loaded image goes to OnWindowLevelRectangle.
    void OnWindowLevelRectButtonDown(UINT flags, POINT point) override;
    // Inversion: scoped to the scope or the segment; with a graph both window/level stages,
    // notification 24 and a redraw; without one the data properties, which the stages take once
    // the graph is built.
    void SetInvert(bool invert, bool toScope) override;
    // The graph's post-zoom window/level stage; without a graph the data properties' flag while
    // that stage is enabled there; else false.
    bool IsInverted() override;
    // The view's colour map reaches both window/level stages before the base notification.
    void NotifyViewChanged() override;
    // Both window/level stages take the colour map with the extended-grey setting.
    void SetColorMap(ColorMaps::ColorMap colorMap);
    // The graph's current preset and the palette it draws with (owned by the graph, valid until
    // its next change); false without a graph. The base's accessor of the view's own current
    // preset stays visible beside it.
    using CBaseView::GetCurrentWindowLevel;
    bool GetCurrentWindowLevel(WindowLevelPreset& preset, const BITMAPINFO256*& palette);
    // Air suppression and smart inversion of both window/level stages, and the zoom/pan stage's
    // interpolation (mode, supersampling); nothing without a graph.
    void SetGraphOption1(bool on);
    void SetGraphOption2(bool on);
    void SetGraphOption3(std::int32_t mode, bool supersampling);
    // With a graph: its stages rebuilt from the view, the rebuilt hook (with `callHook`), the
    // magnifier during a magnifier drag, and notification 47 with `notify` as its payload.
    void RebuildGraph(std::uint32_t callHook, std::uint32_t notify) override;
    // Empties the bitmap part (shutter, display data, contour tool, linked measurements, value
    // ratio) before the base's emptying.
    void ClearView(bool keep) override;

    // The cut-line plane: the active view's plane that this view shows as a cut line, held with
    // the series of that view; the far plane while none is held.
    const zolib::Plane& GetCutLinePlane() const { return m_cutLinePlane; }
    void SetCutLinePlane(const zolib::Plane& plane) { m_cutLinePlane = plane; }
    // The series whose view's plane is the cut line; null when none.
    const SeriesRef& GetHeldCutLineSeries() const { return m_cutLineSourceObject; }
    // 0 when the cut-line plane was decided anew, 1 when nothing applied.
    INT_PTR UpdateCutLinePlane();
    INT_PTR OnCorrelationsChanged();

    // Notifications 3 (the active view changed), 68 (correlations changed) and 93 (cut-line
    // sources changed).
    INT_PTR OnActiveViewNotification(UINT_PTR first, UINT_PTR second);
    INT_PTR OnCorrelationsNotification(UINT_PTR first, UINT_PTR second);
    INT_PTR OnCutLineSourcesNotification(UINT_PTR first, UINT_PTR second);

    // --- Zoom and pan
    // Every bitmap view zooms.
    bool Supports(views::ViewCapability capability) override;
    // Zoom mode: 0 free zoom, 3 native size (one image pixel per view pixel) under the frame's
    // zoom manager, 4 native size with the rotation reset, 5 right size (a magnification from the
    // physical image size). Without a graph the values go to the data properties.
    void SetZoom(double zoom) override;
    // With a graph: its explicit zoom, or the effective zoom in native-size display. Without one,
    // what a graph built now starts from: the data properties' zoom when they hold one, 0 in zoom
    // mode 3 (native size), else 1.
    double GetZoom() override;
    bool IsZoomInLimits(double zoom) override;
    void GetZoomLimits(double& minimum, double& maximum) override;
    // The zoom that shows the current picture: the explicit zoom, in native-size display the
    // zoom/pan stage's unit zoom; 10 when the graph has no zoom/pan stage, 1 without a graph.
    double GetEffectiveZoom();
    void SetNativeSize(bool on) override;
    void ResetView() override;
    void SetZoomMode(int mode) override;
    // With `apply` the view drops its own zoom and pan.
    void SetZoomMode(int mode, bool apply) override;
    void SetOrientationBits(std::uint32_t bits, bool toSegment) override;
    void ApplyViewSettings(const ImageData::ViewSettings* settings, bool resetUnset) override;
    void ZoomToRect(const RECT& rect) override;
    // The rubber band of the zoom-rectangle tool zooms to it.
    void OnRectangle(const RECT& rect) override;
    // Shows `rect` (client pixels of this view) in `graph` (the magnifier's) at `zoom`.
    void ZoomGraphToRect(ImageData::Graph& graph, const RECT& rect, double zoom);
    // The zoom and pan of the graph's zoom/pan stage (in native-size display the zoom and pan
    // that show the same picture); 1 and (0, 0) without a graph or without that stage.
    void GetRoamingZoomPan(double& zoom, double& panX, double& panY) override;
    // The pan shift that keeps the image's anchor over a zoom change, from the graph's scaled
    // image and view rectangle and the view's alignment; (0, 0) without a graph.
    void GetReanchoringShift(double fromZoom, double toZoom, double& x, double& y) override;
    // Maps `source` (client pixels of this view) through this graph to image points and back
    // through `graph` into `destination`; with `overhang`, a corner on a client edge that lies
    // inside the image is pushed past the image's edge.
    void PanFromRect(const RECT& source, ImageData::Graph& graph, RECT& destination, bool overhang);
    // Image pixels times pixel spacing, in millimetres; false without a size or a positive
    // spacing (then `size` holds the pixel size alone).
    [[nodiscard]] bool GetPhysicalImageSize(zolib::Point2& size) override;
    // Each output optional: the pixel spacing (or the aspect of a view without spacing), the
    // millimetres one view pixel shows, the aspect, and the true-size factors from the
    // calibrated monitor. False when a needed input is missing.
    [[nodiscard]] virtual bool GetZoomFactors(zolib::Point2* spacing, zolib::Point2* displayPixelSize,
                                              zolib::Point2* aspect, zolib::Point2* trueSize);
    // The pixel sizes the corner texts show, each output optional: the original pixel size of the
    // shown image (x, y, millimetres), the millimetres of patient one screen pixel shows, the
    // magnification (x, y), and the true-size magnification from the calibrated monitor. False
    // when the view has no valid pixel size (both spacings finite and above 0) or no client area,
    // and when the true-size magnification is asked for and cannot be told.
    [[nodiscard]] bool GetPixelSizes(zolib::Point2* original, zolib::Point2* displayed, zolib::Point2* magnification,
                                     zolib::Point2* trueSizeMagnification);
    // The true-size factors alone.
    [[nodiscard]] bool GetZoomFactors(double& x, double& y) override;
    void EnterRightSizeMode(bool recompute);
    void EnterNativeSizeMode(bool recompute);
    // The drag hooks: the zoom manager leaves its native-size modes first; the release hands a
    // changed zoom or pan to the scope or the segment.
    void OnZoomButtonDown(UINT flags, POINT point) override;
    void OnPanButtonDown(UINT flags, POINT point) override;
    void OnPanButtonUp(UINT flags, POINT point) override;
    void OnZoomButtonUp(UINT flags, POINT point) override;
    void OnZoomRectButtonDown(UINT flags, POINT point) override;
    void OnZoomRectButtonUp(UINT flags, POINT point) override;
    // The release of the pan, zoom and zoom-rectangle drags (codes 5, 9 and 11).
    void OnButtonUpZoomPan(UINT flags, POINT point);
    // The pan of a view of `view`'s orientation brought to that of an unreversed view, for a
    // zoom (nothing at zoom 0, without view, or for an orientation outside 0 to 7).
    static void AdjustPanForOrientation(double zoom, double& x, double& y, CBitmapView* view);
    // The same for the zoom and pan of a settings bag, stored back in it.
    static void AdjustSettingsPan(ImageData::ViewSettings& settings, CBitmapView* view);

    // --- Messages, notifications, mouse, wheel and keys
    QV_DECLARE_MESSAGE_MAP()
    const NotificationMap& GetNotificationMap() const override;
    int OnCreate(CREATESTRUCTW* create);
    BOOL OnMouseWheel(UINT flags, short delta, POINT point);
    void OnSize(UINT type, int cx, int cy);
    // Run by the derived views' own destruction handlers.
    void OnDestroy();
    // Notifications 2 (action code changed), 96, 99, 94 and 97 (redraw), 15 (a key) and 98
    // (cursor refresh); 83 (segment refresh) reaches the base's OnSegmentNotification.
    INT_PTR OnActionCodeNotification(UINT_PTR first, UINT_PTR second);
    INT_PTR OnStructureRedrawNotification(UINT_PTR first, UINT_PTR second);
    INT_PTR OnKeyNotification(UINT_PTR first, UINT_PTR second);
    INT_PTR OnCursorRefreshNotification(UINT_PTR first, UINT_PTR second);
    // Code 0 becomes the shutter hover (104) while the mouse rests inside the manual shutter of
    // the thread's current view; entering and leaving the shutter, measurement, contour and
    // structure-edit codes make and drop what those tools keep.
    void SetCurrentAction(int code, bool resetFrameCode) override;
    // The presses and releases of the tools a bitmap view adds; other codes go to the base.
    void DispatchButtonAction(UINT message, UINT flags, POINT point) override;
    void DispatchButtonUpAction(UINT message, UINT flags, POINT point) override;
    // The moves of the running tool: hover tests, pan and zoom drags, contour drawing, shutter
    // tracking; then the base's move.
    void DispatchMouseMove(UINT message, POINT point) override;
    // The cursors of the window/level rectangle drag, the magnifier and contour selection.
    void UpdateCursor(bool force) override;
    // Notification 83: the view's segment is marked for a refresh and the view redrawn.
    void OnSegmentNotification(UINT_PTR first, UINT_PTR second) override;
    // The zoom a wheel turn of `delta` (120 a notch, any signed 16-bit value) gives at `zoom`,
    // clamped to [minimum, maximum]; 8 % a notch.
    static double WheelZoom(double zoom, short delta, double minimum, double maximum);
    // The zoom a vertical drag of `dy` pixels (up is negative) gives from `start`: up grows it by
    // 1.009^|dy| - 1, down shrinks it by as much; cut to three decimals, then clamped.
    static double DragZoom(double start, int dy, double minimum, double maximum);

    // --- Manual shutter, measurement, section-line and structure hooks
    // Message 1026: the label box's text was entered.
    LRESULT OnLabelEntered(WPARAM wParam, LPARAM lParam);
    // Notifications 95 (structure changed) and 85 (structure removed).
    INT_PTR OnStructureChangedNotification(UINT_PTR first, UINT_PTR second);
    INT_PTR OnStructureRemovedNotification(UINT_PTR first, UINT_PTR second);

    // The manual shutter: type 1 rectangle, 2 ellipse, over a rectangle in client pixels whose
    // corners are kept as normalised image points; an empty rectangle clears it. The base's
    // form takes the normalised corners themselves.
    void SetManualShutter(const RECT& rect, int type);
    void SetManualShutter(int type, const zolib::Point2& first, const zolib::Point2& second) override;
    void ClearManualShutter() override;
    bool HasManualShutter() override;
    // 0 none, 1 rectangle, 2 ellipse.
    int GetManualShutterType() const { return m_manualShutterType; }
    bool IsPointInShutter(POINT point) override;
    // After a wheel, zoom, flag or graph change: the shutter hover (action 104) follows the
    // cursor again.
    void UpdateShutterHover();
    void OnMouseLeave() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // The label box of a new measurement: false when the manager wants none or the box cannot
    // be made.
    [[nodiscard]] bool ShowLabelEntry() override;
    // Whether the label box ShowLabelEntry opened is still open for the user's text.
    bool IsLabelEntryOpen() const;
    // The measurement and section-line presses with their results (0, or E_FAIL when the press
    // is not taken); the virtual forms run these.
    HRESULT StartMeasurement(POINT point);
    HRESULT OnMeasurementButtonDown(POINT point);
    HRESULT OnSectionLineButtonDown(POINT point);
    // With `frame` the displayed frame is computed and the probe tooltip follows again; with
    // `profiles` the view's density profiles are computed again.
    void RefreshProbeDisplays(bool frame, bool profiles);

    // The structure whose contour is being edited in the view, or null; the ROI tools set it, and
    // the structure drawer fills that structure's outline.
    void SetEditedStructure(utility::intrusive_ptr<IStructure> structure) { m_editedStructure = std::move(structure); }
    const utility::intrusive_ptr<IStructure>& GetEditedStructure() const { return m_editedStructure; }

    // The tooltip with the name of the structure under the cursor (contour selection, action 98).
    void UpdateStructureTooltip();
    // At a client point (shown 20 pixels below it), at most 255 characters of the text.
    void ShowTooltip(POINT point, const std::wstring& text);
    // Off; with `destroy` the tooltip window goes too.
    void HideTooltip(bool destroy);
    // The tracking tooltip window owned by the view, with the view as its one tool; false when
    // it cannot be made.
    bool CreateTooltip();
    // A polygon of a structure's contour on the view's plane; no structure when empty.
    struct StructureContourHit {
        utility::intrusive_ptr<IStructure> structure;
        Contour_C* contour = nullptr; // the structure's geometry keeps it
        std::int32_t index = -1;
    };
    // The first polygon within the selection sensitivity of a client point, in the order of the
    // structures and their polygons; false with an empty hit when there is none. The virtual
    // form runs this one.
    bool HitTestStructureContour(POINT point, StructureContourHit& hit);
    // The hit contour is selected for editing, or its structure made current; an empty hit
    // clears the selection.
    void SelectStructureContour(const StructureContourHit& hit);
    // The structure editor of action 100.
    HRESULT OnStructureEditButtonDown(POINT point);
    void OnStructureEditButtonDown(UINT flags, POINT point);
    void EndStructureEdit(bool reset);
    void OnStructureRemoved(const void* structure);
    // The structure editor's hover state at the cursor (action 100).
    void UpdateLiveWire();
    bool ShowsPointSelection() override;
    void OnContextCommand(POINT point) override;

    // --- The contour drawing tools: freehand, polygon, live wire, magic wand and brush
    // The presses of the contour tools with their results: S_OK when handled (also a press the
    // view cannot take without a plane geometry), S_FALSE when ignored (the live wire before its
    // image is loaded, outside the image, or without a cost grid) and E_FAIL for a wand press
    // outside the image. The virtual forms above run these.
    HRESULT OnFreehandContourButtonDown(POINT point, UINT flags);
    HRESULT OnPolygonContourClick(POINT point, UINT flags);
    HRESULT OnLiveWireClick(POINT point, UINT flags);
    HRESULT OnMagicWandButtonDown(POINT point, UINT flags);
    HRESULT OnRoiBrushButtonDown(POINT point, UINT flags);
    // The wand's release: S_FALSE when the structure handler declines the region, else S_OK; the
    // region goes either way.
    HRESULT OnMagicWandButtonUp(POINT point, UINT flags);
    // The wand's region grown again for the mouse at `point`: the seed stays at the press, the
    // vertical distance from it sets the tolerance around the seed's grey value.
    void RunMagicWand(POINT point);
    // The contour's first point lies less than 5 view pixels from `point`; false when empty.
    bool IsNearFirstPoint(const zolib::Polygon& contour, POINT point);
    // Backspace while the live wire waits for its next anchor takes back the last segment.
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    // --- Fields, in order ------------------------------------------------------------------------
    ImageData::Graph* m_graph = nullptr;
    HWND m_tooltipWindow = nullptr;
    std::wstring m_tooltipText;
    bool m_pastedRoi = false;
    double m_minimumZoom = 0.5;
    double m_maximumZoom = 16;
    double m_zoomAtDragStart = 0;
    zolib::Point2 m_panAtDragStart;
    double m_magnification = 1;
    std::uint32_t m_interpolationMode = 0;
    utility::intrusive_ptr<ImageData::Source> m_dataSource;
    double m_horizontalAnchor = 0.5;
    double m_verticalAnchor = 0.5;
    zolib::Polygon m_editedContour;
    zolib::Polygon m_liveWirePath;
    std::vector<zolib::Polygon> m_contourUndo;
    utility::intrusive_ptr<ImageData::Graph> m_liveWireGraph;
    utility::intrusive_ptr<ImageData::Graph> m_wandGraph;
    POINT m_wandStart{0, 0};
    std::unique_ptr<zolib::RegionGrowing_C> m_wandRegion;
    std::int32_t m_costGridWidth = 0;
    std::int32_t m_costGridHeight = 0;
    std::vector<double> m_costGrid;
    bool m_curvesVisible = false;

    // --- Key-state members
    // Set while Escape is held alone, so that the repeats of the held key do nothing.
    bool m_escapeAloneHeld = false;

    // --- Window/level members
    // Held with the source series above: the far plane until a source's view is active.
    zolib::Plane m_cutLinePlane = views::FarPlane();
    // A held series is dropped, the far plane shown and the view redrawn; without one nothing
    // changes.
    void DropHeldCutLineSeries();
    // The view's window exists: it is redrawn.
    void RedrawIfWindow();

    // --- Zoom members
    // The explicit zoom of the graph: 0 in native-size display.
    double GetExplicitZoom() const;
    // The frame's zoom manager takes `action`; modes 4 and 5 (native size with the rotation
    // reset, right size) give way to the manager's current action first (0 for its one-to-one).
    void LeaveZoomManagerMode();
    // The changed zoom or pan goes to the scope, else to the segment.
    void HandZoomPanToScope();

    // --- Shutter members
    // The label box of a new measurement (a help combo box owned by the view), from
    // ShowLabelEntry until message 1026 or the view's end.
    struct LabelBoxRelease {
        void operator()(CWnd* box) const noexcept;
    };
    std::unique_ptr<CWnd, LabelBoxRelease> m_labelBox;
    // Destroys the label box. Its edit reports the focus it loses as one more end of the entry,
    // posted to the view: that report is dropped with the box, or it would end the next entry.
    void DestroyLabelBox();
    // The structure whose name the tooltip shows.
    utility::intrusive_ptr<IStructure> m_hoveredStructure;
    utility::intrusive_ptr<IStructure> m_editedStructure;

    // The cursor in client pixels.
    POINT GetCursorClientPoint() const;
    // The rectangle and ellipse tools' press: the drag code while the tracker runs, the shutter
    // of `type` when the user finished a rectangle.
    void RunShutterTool(UINT flags, POINT point, int type, int dragCode);
    // The view's shutter tracker is destroyed (when there is one).
    void ReleaseShutterTracker();

    // --- Contour tool members
    // The live-wire path finder and the frame the wand region grows over, made on first use.
    struct ContourTools;
    struct ContourToolsRelease {
        void operator()(ContourTools* tools) const noexcept;
    };
    std::unique_ptr<ContourTools, ContourToolsRelease> m_contourTools;
    ContourTools& GetContourTools();
    // The window/level the tools' graphs show: the view graph's current one, else the view's.
    WindowLevelPreset GetToolWindowLevel();
    // The live-wire path from the contour's last point towards a client point, shown at once.
    void FollowLiveWire(POINT point);
    // The live-wire graph's output made the path finder's cost grid; false without pixels.
    bool BuildCostGrid(ImageData::Graph& graph);
    // The edited contour drawn at once into a window DC, without a full repaint.
    void DrawEditedContourNow();
    // Invalidated with the background erased, and painted at once.
    void RedrawNow();
};
