// Owner: the bitmap view's zoom and pan. The geometry of what a bitmap view shows: zoom, pan,
// magnification, native-size display, the zoom modes and zooming to a rectangle.
#include "views/bitmap/CBitmapView.h"

#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/Monitors.h"
#include "frames/viewing/CZoomManager.h"
#include "imagedata/Graph.h"
#include "imagedata/ViewSettings.h"
#include "imagedata/ZoomPanGeometry.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using Vector = ImageData::Graph::Vector;
using Rect = ImageData::DataProperties::Rect;

// The zoom modes this file treats specially. 3 and 4 both turn the graph's fit mode on; 4 also
// resets the rotation first. 5 turns fit mode off and gets its size through the magnification.
// Other mode numbers pass through SetZoomMode with just the common steps.
constexpr int kFreeZoomMode = 0;
constexpr int kNativeSizeMode = 3;
constexpr int kNativeSizeUnrotatedMode = 4;
constexpr int kRightSizeMode = 5;
// The bounds of the zoom before native-size display widens them.
constexpr double kMinimumZoom = 0.5;
constexpr double kMaximumZoom = 16;
// The effective zoom of a graph without a zoom/pan stage.
constexpr double kZoomWithoutStage = 10.0;

// Callers ask this before they trust the graph's zoom: without the stage GetZoom answers 1.0 and
// GetEffectiveZoom answers kZoomWithoutStage, and ZoomToRect does nothing.
bool HasZoomStage(const ImageData::Graph& graph)
{
    return graph.GetStage(ImageData::kStageZoomPan) != nullptr;
}

bool IsNativeSizeMode(int mode)
{
    return mode == kNativeSizeMode || mode == kNativeSizeUnrotatedMode;
}

// Bit 1 of the orientation code marks the codes that exchange width and height: of 0 to 7 these
// are 2, 3, 6 and 7.
bool IsQuarterTurn(std::int32_t orientation)
{
    return (orientation & 2) != 0;
}

Rect ToRect(const RECT& rect)
{
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

// The image size the zoom/pan stage maps (aspect-corrected, as shown).
bool ScaledImageSize(const ImageData::Graph& graph, double& width, double& height)
{
    std::int32_t w = 0, h = 0;
    graph.GetScaledImageSize(w, h);
    width = w;
    height = h;
    // False when either side is 0 or less. The outputs are written even then, so a caller must
    // test the result before dividing by them.
    return w > 0 && h > 0;
}

// The action the zoom manager takes when a view leaves a native-size or right-size mode for a
// zoom or pan of its own: its current action, but fit to view instead of one to one.
int CurrentActionOrFit(const CZoomManager& manager)
{
    const int action = manager.GetMode();
    return action == CZoomManager::kOneToOne ? CZoomManager::kFitToView : action;
}

// Image size corrected for non-square pixels: the larger spacing keeps its axis, the other
// shrinks by the spacing ratio.
void CorrectForSpacing(double& width, double& height, const zolib::Point2& spacing)
{
    // With 512 x 512 pixels and spacings 0.5 and 1.0, the y spacing is larger: the height stays
    // 512 and the width becomes 512 * 0.5 / 1.0 = 256. Equal spacings, 0 and 0 among them, change
    // nothing.
    if (spacing.x > spacing.y && spacing.x > 0)
        height *= spacing.y / spacing.x;
    else if (spacing.y > spacing.x && spacing.y > 0)
        width *= spacing.x / spacing.y;
}

// The orientation offset subtracted from a pan for the view. The view's pixel size is the image
// as the view shows it (exchanged already for a quarter turn); `swapForBag` exchanges it for a
// bag whose orientation lies a quarter turn from the view's.
bool OffsetPanForOrientation(CBitmapView& view, double zoom, std::int32_t orientation, bool swapForBag, double& x,
                             double& y)
{
    // A zoom of 0 stands for native-size display and has no offset to compute. On each false
    // return x and y are left as they came in, which the callers rely on.
    if (zoom == 0 || !std::isfinite(zoom) || orientation < 0 || orientation > 7 || view.m_hWnd == nullptr)
        return false;
    CRect client;
    view.GetClientRect(&client);
    if (client.IsRectEmpty())
        return false;
    SIZE size{0, 0};
    zolib::Point2 spacing;
    if (!view.GetPixelSize(size, spacing) || size.cx <= 0 || size.cy <= 0)
        return false;
    double width = size.cx;
    double height = size.cy;
    // Size and spacing are exchanged together and before the correction. With just one of them
    // exchanged, the spacing ratio would shrink the wrong axis.
    if (swapForBag) {
        std::swap(width, height);
        std::swap(spacing.x, spacing.y);
    }
    CorrectForSpacing(width, height, spacing);
    const ImageData::DataProperties::Vector offset =
        ImageData::ComputeOrientationOffset(zoom, ToRect(client), width, height, orientation);
    x -= offset.x;
    y -= offset.y;
    return true;
}

// The client size in millimetres on the calibrated monitor that shows the view.
bool ClientSizeInMillimetres(CBitmapView& view, double& width, double& height)
{
    if (view.m_hWnd == nullptr)
        return false;
    CRect client;
    view.GetClientRect(&client);
    // The screen rectangle serves to find the monitor; the size itself comes from the client
    // rectangle times that monitor's pixel size.
    CRect screen = client;
    view.ClientToScreen(&screen);
    double pixel = 0;
    if (!view.GetMonitorPixelSize(screen, pixel))
        return false;
    width = client.Width() * pixel;
    height = client.Height() * pixel;
    return true;
}

}

// --- The monitor ----------------------------------------------------------------------------------

bool CBitmapView::GetMonitorPixelSize(const RECT& screenRect, double& size)
{
    // Without the global state or its monitors there is no calibration to ask: the result is false
    // and `size` is not written here.
    Global_C* global = Global_C::Existing();
    state::Monitors* monitors = global != nullptr ? global->GetMonitors() : nullptr;
    return monitors != nullptr && GetMonitorServices().GetPixelSizeForRect(*monitors, screenRect, size);
}

// --- Zoom ------------------------------------------------------------------------------------------

double CBitmapView::GetExplicitZoom() const
{
    // 0 means that no zoom of its own is in force: either there is no graph or the graph is in fit
    // mode. SetZoomMode and GetZoomFactors depend on this 0, which GetZoom hides by answering the
    // effective zoom instead.
    if (m_graph == nullptr)
        return 0;
    return m_graph->IsFitMode() ? 0 : m_graph->GetZoom();
}

double CBitmapView::GetZoom()
{
    if (m_graph != nullptr) {
        if (!HasZoomStage(*m_graph))
            return 1.0;
        const double zoom = GetExplicitZoom();
        return zoom != 0 ? zoom : GetEffectiveZoom();
    }
    // What a graph made now starts from: it reads the zoom from here when the record holds none.
    if (m_dataProperties.HasStage(ImageData::kStageZoomPan) || m_dataProperties.IsStageDirty(ImageData::kStageZoomPan))
        return m_dataProperties.zoom;
    // With nothing recorded yet, native-size mode starts a graph with 0, the request for
    // native-size display, and the other modes start at 1.
    return m_zoomMode == kNativeSizeMode ? 0 : 1.0;
}

double CBitmapView::GetEffectiveZoom()
{
    if (m_graph == nullptr)
        return 1.0;
    if (!HasZoomStage(*m_graph))
        return kZoomWithoutStage;
    // In fit mode the stored zoom does not say how large the picture is, so the unit zoom stands
    // in for it. Magnification is not part of this value; callers that need it multiply by
    // GetScale themselves.
    return m_graph->IsFitMode() ? m_graph->GetUnitZoom() : m_graph->GetZoom();
}

void CBitmapView::SetZoom(double zoom)
{
    // 0 asks for native-size display; anything not a finite number of 0 or more is no zoom.
    if (!std::isfinite(zoom) || zoom < 0)
        return;
    // With a graph the zoom goes to it alone. Without one it waits in the record, marked dirty,
    // and GetZoom reads it back from there while the stage is dirty or present.
    if (m_graph != nullptr)
        m_graph->SetZoom(zoom);
    else
        m_dataProperties.SetZoom(zoom, ImageData::MarkDirty::Yes);
    if (::IsWindow(m_hWnd)) {
        // The structure under the cursor can have moved with the zoom.
        UpdateStructureTooltip();
        Invalidate(FALSE);
    }
}

bool CBitmapView::Supports(views::ViewCapability capability)
{
    return capability == views::ViewCapability::Zoom || CBaseView::Supports(capability);
}

bool CBitmapView::IsZoomInLimits(double zoom)
{
    // These are the view's own limits, which SetNativeSize widens and which stay widened.
    // GetZoomLimits answers from the constants and the zoom of the moment, so the two can differ.
    // A zoom that is not a number fails both comparisons.
    return zoom >= m_minimumZoom && zoom <= m_maximumZoom;
}

void CBitmapView::GetZoomLimits(double& minimum, double& maximum)
{
    // The range is stretched to take in the zoom now shown: at an effective zoom of 0.3 it is 0.3
    // to 16, at 20 it is 0.5 to 20.
    minimum = kMinimumZoom;
    maximum = kMaximumZoom;
    if (m_graph != nullptr && HasZoomStage(*m_graph)) {
        const double effective = GetEffectiveZoom();
        minimum = std::min(minimum, effective);
        maximum = std::max(maximum, effective);
    }
}

void CBitmapView::ApplyWheelZoom(double zoom)
{
    // No limit is applied at this step; SetZoom turns away just negative and non-finite values.
    SetZoom(zoom);
}

void CBitmapView::GetPanLimits(const zolib::Point2*& a, const zolib::Point2*& b)
{
    // The zoom/pan stage keeps no pan bounds of its own: the view has none to lend.
    a = nullptr;
    // Null means unbounded. ZoomToRect passes the nulls on to the fixed-point computation instead
    // of a limit of 0, which would pin the pan.
    b = nullptr;
}

void CBitmapView::SetMagnification(double factor)
{
    if (!std::isfinite(factor) || !(factor > 0))
        return;
    m_magnification = factor;
    if (m_graph != nullptr)
        m_graph->SetScale(factor);
    // Unlike zoom and pan, the factor is recorded even while a graph exists, so the member, the
    // graph and the record hold the same value.
    m_dataProperties.scale = factor;
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CBitmapView::SetPan(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    if (m_graph != nullptr) {
        m_graph->SetPan(x, y);
        if (::IsWindow(m_hWnd))
            Invalidate(FALSE);
        // While a graph exists it alone holds the pan; the record below is written just when there
        // is none.
        return;
    }
    m_dataProperties.SetPan(x, y, ImageData::MarkDirty::Yes);
}

void CBitmapView::SetZoomAndPan(double zoom, double x, double y)
{
    // All three values are checked before the first is stored, so a bad pan cannot leave a new
    // zoom beside an old pan. A zoom of 0 passes, as in SetZoom.
    if (!std::isfinite(zoom) || zoom < 0 || !std::isfinite(x) || !std::isfinite(y))
        return;
    if (m_graph != nullptr) {
        m_graph->SetZoom(zoom);
        m_graph->SetPan(x, y);
        if (::IsWindow(m_hWnd))
            Invalidate(FALSE);
        return;
    }
    m_dataProperties.SetZoom(zoom, ImageData::MarkDirty::Yes);
    m_dataProperties.SetPan(x, y, ImageData::MarkDirty::Yes);
}

void CBitmapView::ResetZoomPan()
{
    if (m_graph == nullptr)
        return;
    // Native-size display is left through the frame's zoom manager, since the mode belongs to more
    // than the graph's zoom. Without a frame or manager this branch changes nothing but the
    // repaint. The other modes go straight to zoom 1 and pan 0, 0.
    if (m_zoomMode == kNativeSizeMode) {
        CGenericFrameWnd* frame = GetFrame();
        if (CZoomManager* manager = frame != nullptr ? frame->GetZoomManager() : nullptr)
            manager->ApplyZoomAction(CZoomManager::kFitToView, true);
    } else {
        SetZoomAndPan(1, 0, 0);
    }
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CBitmapView::SetNativeSize(bool on)
{
    // Without a graph, switching on is recorded as a zoom of 0; switching off leaves the record as
    // it is.
    if (m_graph == nullptr) {
        if (on)
            SetZoom(0);
        return;
    }
    // Fit mode is switched before the effective zoom is read: switched on, the value is the unit
    // zoom, switched off, it is the graph's own zoom.
    m_graph->SetFitMode(on);
    // Whatever native-size display shows stays reachable by zooming from then on.
    const double effective = GetEffectiveZoom();
    // The limits just widen. If native size shows at 0.2, the minimum drops from 0.5 to 0.2 and
    // stays there, and ZoomToRect, which clamps to these members, can then reach 0.2.
    m_minimumZoom = std::min(m_minimumZoom, effective);
    m_maximumZoom = std::max(m_maximumZoom, effective);
    if (on) {
        SetZoom(0);
        SetZoomMark(true);
    }
}

void CBitmapView::EnterRightSizeMode(bool recompute)
{
    if (m_graph == nullptr || !recompute)
        return;
    // A fused image's display table follows the fused graph, which the rebuild brings along.
    if (m_graph->GetFusedGraph() != nullptr) {
        m_graph->Rebuild(*this);
        OnGraphRebuilt();
    }
    // Right-size display is an ordinary zoom multiplied by the magnification that SetZoomMode sets
    // before calling here. In fit mode the graph's explicit zoom would count as 0, so fit mode
    // goes off.
    m_graph->SetFitMode(false);
}

void CBitmapView::EnterNativeSizeMode(bool recompute)
{
    if (m_graph == nullptr || !recompute)
        return;
    // The rotation reset rebuilds the graph, which can replace it.
    ApplyRotation(ImageData::ImageProcessingType::OrientationOperation::Reset, true, false);
    if (m_graph == nullptr)
        return;
    if (m_graph->GetFusedGraph() != nullptr) {
        m_graph->Rebuild(*this);
        OnGraphRebuilt();
    }
    // Fit mode is set last, on the graph that has come out of the rotation reset and the rebuild.
    m_graph->SetFitMode(true);
}

// --- Zoom modes -------------------------------------------------------------------------------------

void CBitmapView::SetZoomMode(int mode)
{
    SetZoomMode(mode, true);
}

void CBitmapView::SetZoomMode(int mode, bool apply)
{
    // Kept before the base takes the new mode, because the steps below compare the old mode with
    // the new one.
    const int previous = m_zoomMode;
    // Setting the same mode again normally does nothing. The native-size and right-size modes are
    // the exception when the explicit zoom is not 0, as after a zoom by hand: mode 3 at explicit
    // zoom 2 is applied again, mode 3 at 0 is not. GetZoom would not do for a graph here, since it
    // replaces the 0 of fit mode with the effective zoom.
    if (mode == previous && !((IsNativeSizeMode(mode) || mode == kRightSizeMode) &&
                              (m_graph != nullptr ? GetExplicitZoom() : GetZoom()) != 0))
        return;
    // The new mode starts from zoom 1 and no pan. With `apply` false the zoom and pan in force are
    // not reset here.
    if (apply && m_graph != nullptr) {
        SetZoomAndPan(1, 0, 0);
        SetZoomMark(true);
    }
    CBaseView::SetZoomMode(mode);
    // Fit mode is dropped on leaving the native-size pair. A change between 3 and 4 keeps it, as
    // both display that way.
    if (IsNativeSizeMode(previous) && !IsNativeSizeMode(mode))
        SetNativeSize(false);
    // A magnification left over from right-size display would otherwise multiply the zoom in these
    // modes. Right-size mode sets its own factor further down; the remaining modes keep the one in
    // force.
    if (mode == kFreeZoomMode || IsNativeSizeMode(mode))
        SetMagnification(1);

    CGenericFrameWnd* frame = GetFrame();
    CZoomManager* manager = frame != nullptr ? frame->GetZoomManager() : nullptr;
    // The manager is told the earlier mode before right-size mode is measured, so it knows it even
    // when the measuring below ends the method.
    if ((mode == kNativeSizeUnrotatedMode || mode == kRightSizeMode) && manager != nullptr)
        manager->SetModeBeforeRoaming(previous);

    bool marked = false;
    // `apply` decides whether mode 3 touches the graph; modes 4 and 5 are entered whatever its
    // value.
    if (mode == kNativeSizeMode && apply) {
        SetNativeSize(true);
        marked = true;
    } else if (mode == kNativeSizeUnrotatedMode) {
        EnterNativeSizeMode(true);
        marked = true;
    } else if (mode == kRightSizeMode) {
        // Right size needs the wanted zoom, the image in millimetres and the client in
        // millimetres. A 0 in the image would divide by zero below, and a 0 in the client would
        // make `fit` 0 and the magnification infinite. If one is lacking the method ends with the
        // mode set and the magnification as it was.
        const double rightSize = frame != nullptr ? frame->GetRightSizeZoom() : 0;
        zolib::Point2 image;
        double clientWidth = 0, clientHeight = 0;
        if (rightSize == 0 || !GetPhysicalImageSize(image) || image.x == 0 || image.y == 0 ||
            !ClientSizeInMillimetres(*this, clientWidth, clientHeight) || clientWidth == 0 || clientHeight == 0)
            return;
        // The pixel size is the image as shown: a quarter turn has exchanged its sides already,
        // as the zoom manager's common fit scale takes them.
        const double fit = std::min(clientHeight / image.y, clientWidth / image.x);
        SetMagnification(rightSize / fit);
        EnterRightSizeMode(true);
        marked = true;
    }
    if (marked)
        SetZoomMark(true);

    // The segment gets 0 for the native-size modes, because GetZoom would give the effective zoom
    // of this one view instead of the request for native size. Right-size mode is not handed on
    // from here.
    if (mode != kRightSizeMode) {
        if (CSegment* segment = GetSegment()) {
            double x = 0, y = 0;
            GetPan(x, y);
            segment->SetZoomAndPan(this, IsNativeSizeMode(mode) ? 0 : GetZoom(), x, y, true, true, nullptr, nullptr);
        }
    }
}

bool CBitmapView::GetPhysicalImageSize(zolib::Point2& size)
{
    SIZE pixels{0, 0};
    zolib::Point2 spacing;
    const bool known = GetPixelSize(pixels, spacing);
    // Written before the checks: on a false return `size` holds pixel counts, not millimetres, and
    // must not be used as a length.
    size = zolib::Point2{double(pixels.cx), double(pixels.cy)};
    if (!known || pixels.cx == 0 || pixels.cy == 0 || !(spacing.x > 0) || !(spacing.y > 0))
        return false;
    // Pixels times millimetres per pixel: 512 pixels at 0.5 mm are 256 mm.
    size = zolib::Point2{pixels.cx * spacing.x, pixels.cy * spacing.y};
    return true;
}

bool CBitmapView::GetZoomFactors(zolib::Point2* spacingOut, zolib::Point2* displayPixelSize, zolib::Point2* aspect,
                                 zolib::Point2* trueSize)
{
    SIZE size{0, 0};
    zolib::Point2 spacing;
    GetPixelSize(size, spacing);
    if (size.cx == 0 || size.cy == 0)
        return false;
    // A spacing below 0 carries just an aspect ratio: -1 and -2 become 1 and 2. Two zeros count as
    // square pixels, while a single 0 gives no ratio and fails.
    if (!(spacing.x > 0) || !(spacing.y > 0)) {
        // Without a spacing there are no millimetres: only the aspect can be told.
        if (spacingOut != nullptr || displayPixelSize != nullptr || trueSize != nullptr)
            return false;
        spacing = spacing.x == 0 && spacing.y == 0 ? zolib::Point2{1, 1}
                                                   : zolib::Point2{std::fabs(spacing.x), std::fabs(spacing.y)};
        if (!(spacing.x > 0) || !(spacing.y > 0))
            return false;
    }
    if (spacingOut != nullptr) {
        *spacingOut = spacing;
        // A caller that wants the spacing alone is done here and needs no window.
        if (displayPixelSize == nullptr && aspect == nullptr && trueSize == nullptr)
            return true;
    }
    if (m_hWnd == nullptr)
        return false;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return false;
    ClientToScreen(&client);
    double monitorPixel = 0;
    // Just the true size depends on the monitor's calibration. The other results come out on a
    // monitor whose pixel size is not known.
    if (trueSize != nullptr && (!GetMonitorPixelSize(client, monitorPixel) || monitorPixel == 0))
        return false;

    // The ratio stretches the axis with the larger spacing and leaves the other at 1: spacings 0.2
    // and 0.4 give 1 and 2.
    const double smaller = std::min(spacing.x, spacing.y);
    const zolib::Point2 ratio{spacing.x / smaller, spacing.y / smaller};
    // Image pixels, corrected for aspect, per client pixel on each axis. The larger of the two
    // limits the fit: 1000 x 500 pixels with ratio 1 and 2 in a client of 1000 x 500 give c = 2
    // and d = 1.
    const double c = size.cy * ratio.y / client.Height();
    const double d = size.cx * ratio.x / client.Width();
    const double zoom = GetExplicitZoom();
    const double shown = GetScale() * zoom;
    // Image pixels per screen pixel as now shown. With c = 2, d = 1 and a shown zoom of 2 it is 2
    // / 2 = 1. Native-size display is taken as 1 directly; a zoom or scale of 0 takes the same
    // path, which also keeps the division from meeting a 0.
    const double f = (m_zoomMode == kNativeSizeMode || zoom == 0 || shown == 0) ? 1.0 : std::max(c, d) / shown;
    if (displayPixelSize != nullptr)
        *displayPixelSize = zolib::Point2{f * spacing.x / ratio.x, f * spacing.y / ratio.y};
    if (aspect != nullptr)
        *aspect = zolib::Point2{ratio.x / f, ratio.y / f};
    // Millimetres on the screen per millimetre of the image. With a monitor pixel of 0.25 mm, f =
    // 1, spacings 0.2 and 0.4 and ratio 1 and 2, both axes give 1.25: the ratio cancels the
    // difference in spacing.
    if (trueSize != nullptr)
        *trueSize = zolib::Point2{monitorPixel / (f * spacing.x) * ratio.x, monitorPixel / (f * spacing.y) * ratio.y};
    return true;
}

bool CBitmapView::GetZoomFactors(double& x, double& y)
{
    zolib::Point2 trueSize;
    // Needs a monitor with a known pixel size, because the true size is what is asked for. On
    // failure x and y keep their values.
    if (!GetZoomFactors(nullptr, nullptr, nullptr, &trueSize))
        return false;
    x = trueSize.x;
    y = trueSize.y;
    return true;
}

bool CBitmapView::GetPixelSizes(zolib::Point2* original, zolib::Point2* displayed, zolib::Point2* magnification,
                                zolib::Point2* trueSizeMagnification)
{
    SIZE pixels{0, 0};
    zolib::Point2 spacing;
    GetPixelSize(pixels, spacing);
    // A spacing of 0, below 0 (an aspect ratio) or not a number is no pixel size.
    const auto isLength = [](double value) { return std::isfinite(value) && value > 0; };
    // Stricter than GetZoomFactors, which would accept a negative or zero spacing for the aspect
    // alone.
    if (!isLength(spacing.x) || !isLength(spacing.y) || m_hWnd == nullptr)
        return false;
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return false;
    // The results are gathered in locals first, so the caller's outputs are written together or
    // not at all.
    zolib::Point2 spacingOut;
    zolib::Point2 displayedOut;
    zolib::Point2 magnificationOut;
    zolib::Point2 trueSizeOut;
    // The true size is requested just when the caller wants it; otherwise a monitor without
    // calibration would make the other three fail as well.
    if (!GetZoomFactors(&spacingOut, &displayedOut, &magnificationOut,
                        trueSizeMagnification != nullptr ? &trueSizeOut : nullptr))
        return false;
    if (original != nullptr)
        *original = spacingOut;
    if (displayed != nullptr)
        *displayed = displayedOut;
    if (magnification != nullptr)
        *magnification = magnificationOut;
    if (trueSizeMagnification != nullptr)
        *trueSizeMagnification = trueSizeOut;
    return true;
}

// --- Reset, alignment and view settings ------------------------------------------------------------

void CBitmapView::ResetView()
{
    // Native-size mode is entered afresh instead of being given a zoom of 1, which would end its
    // fit display.
    if (m_zoomMode == kNativeSizeMode)
        SetNativeSize(true);
    else
        SetZoomAndPan(1, 0, 0);
    // No processing and the default rotation, the graph rebuilt once for both.
    m_processing.Reset();
    ApplyRotation(ImageData::ImageProcessingType::OrientationOperation::Reset, true, false);
    CBaseView::ResetView();
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CBitmapView::SetOrientationBits(std::uint32_t bits, bool toSegment)
{
    CBaseView::SetOrientationBits(bits, toSegment);
    ComputeAnchors();
    // A new alignment starts the stage's pan anew: only a real change goes to it.
    if (m_graph != nullptr && m_graph->GetAlignment() != static_cast<std::int32_t>(m_alignment))
        m_graph->SetAlignment(static_cast<std::int32_t>(m_alignment));
    // The record takes the alignment in either case, with or without a graph and whether or not
    // the graph's own value changed.
    m_dataProperties.alignment = static_cast<std::int32_t>(m_alignment);
    if (::IsWindow(m_hWnd)) {
        // What lies under the cursor can have moved with the image.
        UpdateLiveWire();
        UpdateShutterHover();
    }
    // The magnifier follows the new orientation just when the action at the last mouse position is
    // the active magnifier.
    if (GetActionCode(0, m_lastMousePoint) == frames::VM_ACTIVE_MAGNIFY)
        if (CGenericFrameWnd* frame = GetFrame())
            frame->UpdateMagnifier(this, true);
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CBitmapView::ApplyViewSettings(const ImageData::ViewSettings* settings, bool resetUnset)
{
    if (settings == nullptr)
        return;
    // A zoom or pan that is not a finite number comes from a damaged source: it is not applied,
    // as if the bag had none.
    ImageData::ViewSettings checked = *settings;
    double zoom = 1.0;
    // Works on a copy, so the caller's settings keep the bad value. A zoom of 0 stays, being the
    // request for native size.
    if (checked.GetZoom(zoom) && (!std::isfinite(zoom) || zoom < 0))
        checked.Clear(ImageData::ViewSettings::kZoom);
    double x = 0, y = 0;
    if (checked.GetPan(x, y) && (!std::isfinite(x) || !std::isfinite(y)))
        checked.Clear(ImageData::ViewSettings::kPan);
    CBaseView::ApplyViewSettings(&checked, resetUnset);
    // A pan in the bag counts unless the bag asks for a full reset. Otherwise `resetUnset` brings
    // back the initial pan and clears the mark. With neither, the pan and its mark stay as the
    // base left them.
    if (!checked.resetAll && checked.GetPan(x, y)) {
        SetPan(x, y);
        SetPanMark(true);
    } else if (resetUnset) {
        GetInitialPan(x, y);
        SetPan(x, y);
        SetPanMark(false);
    }
    if (::IsWindow(m_hWnd))
        UpdateStructureTooltip();
}

// --- Zooming to a rectangle --------------------------------------------------------------------------

void CBitmapView::LeaveZoomManagerMode()
{
    if (m_zoomMode != kNativeSizeMode && m_zoomMode != kNativeSizeUnrotatedMode && m_zoomMode != kRightSizeMode)
        return;
    CGenericFrameWnd* frame = GetFrame();
    CZoomManager* manager = frame != nullptr ? frame->GetZoomManager() : nullptr;
    if (manager == nullptr)
        return;
    // Mode 3 goes to fit to view. The other two keep the manager's current action, unless that is
    // one to one, which would put the view back at native size. Without a manager the mode is not
    // left at all.
    const int action = m_zoomMode == kNativeSizeMode ? CZoomManager::kFitToView : CurrentActionOrFit(*manager);
    manager->ApplyZoomAction(action, false);
}

void CBitmapView::ZoomToRect(const RECT& rect)
{
    // Comes before any zoom or pan is read, because applying the manager's action can change both.
    // It runs even if the rectangle turns out to be empty.
    LeaveZoomManagerMode();
    CRect band(rect);
    // A band dragged up or to the left has its sides reversed; without this it would count as
    // empty.
    band.NormalizeRect();
    if (band.IsRectEmpty() || m_graph == nullptr || m_hWnd == nullptr || !HasZoomStage(*m_graph))
        return;
    CRect client;
    GetClientRect(&client);
    double imageWidth = 0, imageHeight = 0;
    if (client.IsRectEmpty() || !ScaledImageSize(*m_graph, imageWidth, imageHeight))
        return;

    // The zoom and pan that show the current picture in zoom mode.
    double zoom0 = GetEffectiveZoom();
    Vector pan;
    // In fit mode the graph's stored pan does not describe the picture. The equivalent pan goes
    // with the unit zoom that GetEffectiveZoom has just returned.
    if (m_graph->IsFitMode())
        m_graph->GetFitEquivalentPan(pan.x, pan.y);
    else
        m_graph->GetPan(pan.x, pan.y);
    double offsetX = 0, offsetY = 0;
    // The correction is added for the computation and taken off again before the pan is stored, so
    // it does not build up from one zoom to the next.
    GetPanCorrection(offsetX, offsetY);
    pan.x += offsetX;
    pan.y += offsetY;
    const double scale = GetScale();
    const zolib::Point2* low = nullptr;
    const zolib::Point2* high = nullptr;
    GetPanLimits(low, high);
    // Written as negations so that a value that is not a number is turned away too; both values
    // are divided by below.
    if (!(zoom0 > 0) || !(scale > 0))
        return;

    // The band grows to the client's aspect, symmetrically.
    const double clientAspect = double(client.Width()) / client.Height();
    double left = band.left, top = band.top, right = band.right, bottom = band.bottom;
    // In an 800 x 400 client (aspect 2) a 100 x 100 band grows by (100 * 2 - 100) / 2 = 50 on each
    // side to 200 x 100. A 300 x 100 band is too wide and grows by (300 / 2 - 100) / 2 = 25 above
    // and below to 300 x 150.
    if (clientAspect > double(band.Width()) / band.Height()) {
        const double grow = (band.Height() * clientAspect - band.Width()) / 2;
        left -= grow;
        right += grow;
    } else {
        const double grow = (band.Width() / clientAspect - band.Height()) / 2;
        top -= grow;
        bottom += grow;
    }
    const zolib::Point2 first = ViewToImage(zolib::Point2{left, top});
    const zolib::Point2 last = ViewToImage(zolib::Point2{right, bottom});
    // Absolute values, since a turned or mirrored image can reverse the order of the two corners.
    const double extentX = std::fabs(last.x - first.x);
    const double extentY = std::fabs(last.y - first.y);
    if (extentX == 0 || extentY == 0)
        return;
    // The smaller extent sets the zoom, and the magnification is divided out because it multiplies
    // the zoom on display. Extents 0.25 and 0.5 at scale 2 give 1 / 0.25 / 2 = 2. The limits are
    // the members that native-size display may have widened.
    const double zoom = std::clamp(1.0 / std::min(extentX, extentY) / scale, m_minimumZoom, m_maximumZoom);
    const double factor = zoom / zoom0;

    // Both centres as shown (the orientation applied), in image pixels of the shown image.
    const Vector shownRect =
        m_graph->ViewToNormalized(Vector{(band.left + band.right) / 2.0, (band.top + band.bottom) / 2.0}, false, true);
    const Vector shownClient = m_graph->ViewToNormalized(
        Vector{(client.left + client.right) / 2.0, (client.top + client.bottom) / 2.0}, false, true);
    Vector result = pan;
    // Looks for the image point that stays put while the band's centre moves to the client's. With
    // factor 2, client centre 0.5 and band centre 0.25 it is (0.5 - 2 * 0.25) / (1 - 2) = 0: the
    // left edge holds and 0.25 moves to 0.5. At factor 1 no such point exists and the division
    // would be by 0, hence the other branch.
    if (factor != 1) {
        const ImageData::DataProperties::Vector fixed{
            (shownClient.x - factor * shownRect.x) / (1 - factor) * imageWidth,
            (shownClient.y - factor * shownRect.y) / (1 - factor) * imageHeight};
        const ImageData::DataProperties::Vector lowLimit{low != nullptr ? low->x : 0, low != nullptr ? low->y : 0};
        const ImageData::DataProperties::Vector highLimit{high != nullptr ? high->x : 0, high != nullptr ? high->y : 0};
        result = ImageData::ComputeFixedPointPan(zoom, zoom0, scale, pan, low != nullptr ? &lowLimit : nullptr,
                                                 high != nullptr ? &highLimit : nullptr, ToRect(client), imageWidth,
                                                 imageHeight, fixed, static_cast<std::int32_t>(m_alignment));
    } else {
        // The same zoom: the band's centre moves to the client's.
        const ImageData::DataProperties::Vector extents =
            ImageData::GetNormalizedExtents(imageWidth, imageHeight, ToRect(client));
        // With band centre 0.75, client centre 0.5, extent 1 and scale 2 the pan grows by 0.25 * 1
        // * 2 = 0.5.
        result.x += (shownRect.x - shownClient.x) * extents.x * scale;
        result.y += (shownRect.y - shownClient.y) * extents.y * scale;
    }
    SetZoomAndPan(zoom, result.x - offsetX, result.y - offsetY);
    SetZoomMark(true);
}

void CBitmapView::OnRectangle(const RECT& rect)
{
    ZoomToRect(rect);
}

void CBitmapView::ZoomGraphToRect(ImageData::Graph& graph, const RECT& rect, double zoom)
{
    if (m_graph == nullptr || m_hWnd == nullptr || !std::isfinite(zoom))
        return;
    // Set ahead of the geometry checks, so the target graph keeps this rectangle even if one of
    // them ends the method.
    graph.SetViewRect(ToRect(rect));
    CRect client;
    GetClientRect(&client);
    const zolib::Point2 origin = NormalizedToView(zolib::Point2{0, 0}, 0);
    const zolib::Point2 corner = NormalizedToView(zolib::Point2{1, 1}, 0);
    // The size in client pixels at which this view now shows the whole image, magnification
    // included. It is signed: a corner left of or above the origin gives a negative value.
    const double dx = corner.x - origin.x;
    const double dy = corner.y - origin.y;
    double imageWidth = 0, imageHeight = 0;
    const CRect target(rect);
    if (dx == 0 || dy == 0 || client.IsRectEmpty() || target.IsRectEmpty() ||
        !ScaledImageSize(*m_graph, imageWidth, imageHeight))
        return;
    const ImageData::DataProperties::Vector fitted =
        ImageData::GetNormalizedExtents(imageWidth, imageHeight, m_graph->GetViewRect());
    const double explicitZoom = GetExplicitZoom();
    // A usable explicit zoom is multiplied by the magnification; in fit mode, where it is 0, the
    // effective zoom is taken as it is. The small threshold keeps a near-zero zoom out of the
    // divisions below.
    const double shown = explicitZoom > 1e-6 ? explicitZoom * GetScale() : GetEffectiveZoom();
    // The client side that limits the fit: 1000 x 1000 in a client of 800 x 400 gives 0.8 against
    // 0.4, so the height, 400, is used for both axes.
    const double limiting =
        double(client.Width()) / imageWidth > double(client.Height()) / imageHeight ? client.Height() : client.Width();
    // Turns a zoom relative to this view into one relative to the target rectangle. An image shown
    // at 1000 x 1000 with a 200 x 100 target has min(0.2, 0.1) = 0.1, so a requested zoom of 2
    // becomes 20.
    const double z = zoom / std::min(target.Width() / dx, target.Height() / dy);
    if (!(z > 0) || !(shown > 0) || !std::isfinite(z))
        return;
    // Equals half of 1 / shown - 1 / z, the part of the pan that comes from the change of zoom: z
    // = 4 and shown = 2 give 2 / 16 = 0.125. At equal zooms it vanishes.
    const double w = (z - shown) / (2 * z * shown);
    // Three parts: how far the target's centre lies from the client's, in widths of the image; the
    // pan this view already has, recovered from where its origin lies compared with a centred
    // image; and the share due to the zoom change. The y line does the same with heights.
    const double x = ((target.right + target.left) / 2.0 - (client.right + client.left) / 2.0) / dx * fitted.x +
                     ((client.Width() - limiting * fitted.x) * 0.5 + client.left - origin.x) / limiting / shown +
                     w * fitted.x;
    const double y = ((target.top + target.bottom) / 2.0 - (client.bottom + client.top) / 2.0) / dy * fitted.y +
                     ((client.Height() - limiting * fitted.y) * 0.5 + client.top - origin.y) / limiting / shown +
                     w * fitted.y;
    // The magnification is already contained in z, through dx and dy, so the target graph gets a
    // scale of 1. The pan goes in last, once the new zoom is set and prepared.
    graph.SetScale(1);
    graph.SetZoom(z);
    graph.PrepareZoomPan();
    graph.SetPan(x, y);
}

void CBitmapView::PanFromRect(const RECT& source, ImageData::Graph& graph, RECT& destination, bool overhang)
{
    if (m_graph == nullptr || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // Normalized image coordinates link the two pictures: the corners go from this view's pixels
    // to the image here and from the image to the other graph's pixels below.
    Vector first = m_graph->ViewToNormalized(Vector{double(source.left), double(source.top)}, false, false);
    Vector second = m_graph->ViewToNormalized(Vector{double(source.right), double(source.bottom)}, false, false);
    if (overhang) {
        // A corner on the client's edge still inside the image stands for all of the image
        // beyond that edge.
        auto push = [](double& value, bool onEdge, double beyond) {
            // A corner that already lies outside the image is left alone. A left edge at the
            // client's border with 0.3 of the image beyond it becomes -0.1, a tenth of the image
            // past its border.
            if (onEdge && value >= 0 && value <= 1)
                value = beyond;
        };
        push(first.x, source.left <= client.left, -0.1);
        push(first.y, source.top <= client.top, -0.1);
        push(second.x, source.right >= client.right, 1.1);
        push(second.y, source.bottom >= client.bottom, 1.1);
    }
    const Vector topLeft = graph.NormalizedToView(first, false, false);
    const Vector bottomRight = graph.NormalizedToView(second, false, false);
    // The cast drops the fraction towards 0: 10.9 becomes 10 and -10.9 becomes -10.
    destination = RECT{static_cast<LONG>(topLeft.x), static_cast<LONG>(topLeft.y), static_cast<LONG>(bottomRight.x),
                       static_cast<LONG>(bottomRight.y)};
}

// --- Drag hooks ---------------------------------------------------------------------------------------

void CBitmapView::OnZoomButtonDown(UINT flags, POINT point)
{
    // The mode is left before the starting values are taken, so the change this causes does not
    // count as part of the drag at button up.
    LeaveZoomManagerMode();
    CBaseView::OnZoomButtonDown(flags, point);
    m_zoomAtDragStart = GetZoom();
    GetPan(m_panAtDragStart.x, m_panAtDragStart.y);
}

void CBitmapView::OnPanButtonDown(UINT flags, POINT point)
{
    CGenericFrameWnd* frame = GetFrame();
    CZoomManager* manager = frame != nullptr ? frame->GetZoomManager() : nullptr;
    // Differs from LeaveZoomManagerMode: native-size mode 3 is kept, so its picture can be panned,
    // and mode 4 repeats the manager's action unchanged, even one to one.
    if (manager != nullptr && m_zoomMode == kNativeSizeUnrotatedMode)
        manager->ApplyZoomAction(manager->GetMode(), false);
    else if (manager != nullptr && m_zoomMode == kRightSizeMode)
        manager->ApplyZoomAction(CurrentActionOrFit(*manager), false);
    CBaseView::OnPanButtonDown(flags, point);
    m_zoomAtDragStart = GetZoom();
    GetPan(m_panAtDragStart.x, m_panAtDragStart.y);
}

void CBitmapView::OnPanButtonUp(UINT flags, POINT point)
{
    // Both releases share one handler, which picks the base's release by the action in force and
    // not by which of these methods was called.
    OnButtonUpZoomPan(flags, point);
}

void CBitmapView::OnZoomButtonUp(UINT flags, POINT point)
{
    OnButtonUpZoomPan(flags, point);
}

void CBitmapView::OnZoomRectButtonDown(UINT flags, POINT point)
{
    // The base runs the whole band drag, the rectangle's zoom and the release: the values the
    // release compares with are taken first.
    m_zoomAtDragStart = GetZoom();
    GetPan(m_panAtDragStart.x, m_panAtDragStart.y);
    CBaseView::OnZoomRectButtonDown(flags, point);
}

void CBitmapView::OnZoomRectButtonUp(UINT flags, POINT point)
{
    OnButtonUpZoomPan(flags, point);
}

void CBitmapView::HandZoomPanToScope()
{
    const double zoom = GetZoom();
    double x = 0, y = 0;
    GetPan(x, y);
    // The scope manager is asked first. The segment gets the values just when there is no manager
    // or it declines them, so they are not handed out twice.
    if (CScopeManager* scope = GetScopeManager(); scope != nullptr && scope->ApplyZoomAndPan(this, zoom, x, y))
        return;
    if (CSegment* segment = GetSegment())
        segment->SetZoomAndPan(this, zoom, x, y, true, true, nullptr, nullptr);
}

void CBitmapView::OnButtonUpZoomPan(UINT flags, POINT point)
{
    double x = 0, y = 0;
    GetPan(x, y);
    // An exact comparison: a click that moved nothing hands nothing on, so other views keep their
    // own zoom and pan. The hand-over precedes the base's release handling.
    if (GetZoom() != m_zoomAtDragStart || x != m_panAtDragStart.x || y != m_panAtDragStart.y)
        HandZoomPanToScope();
    switch (GetActionCode(flags, point)) {
    case frames::VM_ACTIVE_MOVE:
        CBaseView::OnPanButtonUp(flags, point);
        break;
    case frames::VM_ACTIVE_ZOOM:
        CBaseView::OnZoomButtonUp(flags, point);
        break;
    // Any other action, the rectangle among them, ends through the base's rectangle release.
    default:
        CBaseView::OnZoomRectButtonUp(flags, point);
        break;
    }
}

// --- Orientation pan corrections ---------------------------------------------------------------------

void CBitmapView::AdjustPanForOrientation(double zoom, double& x, double& y, CBitmapView* view)
{
    if (view == nullptr)
        return;
    // The result can be ignored: when no offset can be computed, x and y stay unchanged.
    OffsetPanForOrientation(*view, zoom, view->m_processing.orientation, false, x, y);
}

void CBitmapView::AdjustSettingsPan(ImageData::ViewSettings& settings, CBitmapView* view)
{
    double zoom = 0, x = 0, y = 0;
    // The offset depends on the zoom, so a bag that lacks either zoom or pan is left as it is.
    if (view == nullptr || !settings.GetZoom(zoom) || !settings.GetPan(x, y))
        return;
    const std::int32_t own = view->m_processing.orientation;
    const bool bagOriented = settings.processingPresent && settings.processing.orientationSet;
    // An orientation carried by the bag wins over the view's, because the bag's pan belongs to the
    // image as the bag will turn it.
    const std::int32_t orientation = bagOriented ? settings.processing.orientation : own;
    // The bag's image lies a quarter turn from the view's: its size and spacing are the view's
    // swapped.
    const bool swap = bagOriented && IsQuarterTurn(settings.processing.orientation) != IsQuarterTurn(own);
    if (OffsetPanForOrientation(*view, zoom, orientation, swap, x, y))
        settings.SetPan(x, y);
}

// --- The zoom manager's questions ----------------------------------------------------------------

bool CBitmapView::IsExportView()
{
    return frames::ToViewType(GetViewType()) == frames::ViewType::ExportedImage;
}

void CBitmapView::GetRoamingZoomPan(double& zoom, double& panX, double& panY)
{
    // The answer for a view without a graph or without a zoom/pan stage: zoom 1 and no pan.
    zoom = 1;
    panX = 0;
    panY = 0;
    const ImageData::Graph* graph = GetGraph(false);
    if (graph == nullptr || graph->GetStage(ImageData::kStageZoomPan) == nullptr)
        return;
    // The unit zoom and the equivalent pan belong together: they describe the fitted picture as an
    // ordinary zoom and pan. Mixing one of them with a stored value would describe another
    // picture.
    if (graph->IsFitMode()) {
        zoom = graph->GetUnitZoom();
        graph->GetFitEquivalentPan(panX, panY);
        return;
    }
    zoom = graph->GetZoom();
    graph->GetPan(panX, panY);
}

void CBitmapView::GetReanchoringShift(double fromZoom, double toZoom, double& x, double& y)
{
    // No graph means no shift. Otherwise the shift is computed from this view's rectangle, image
    // size and alignment and just returned: the view's own pan is not changed here.
    x = 0;
    y = 0;
    const ImageData::Graph* graph = GetGraph(false);
    if (graph == nullptr)
        return;
    std::int32_t width = 0, height = 0;
    graph->GetScaledImageSize(width, height);
    ImageData::DataProperties::Vector shift;
    ImageData::ShiftPanForZoomChange(fromZoom, toZoom, shift, graph->GetViewRect(), width, height,
                                     static_cast<std::int32_t>(GetAlignmentCode()));
    x = shift.x;
    y = shift.y;
}
