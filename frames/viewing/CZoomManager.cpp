/*
 * Holds one zoom mode for the views of the thread's frame and turns it into a zoom factor and pan
 * for each view. ApplyZoomAction sets the mode, runs the matching pass over the views and then
 * announces the change; later notifications apply the mode in force again to the view, pane or
 * working area that changed. Right size is computed across all active pane views together, because
 * one view's fit scale can change the factor of the others. Where a view leaves roaming without a
 * reset, its old zoom and pan are converted to the new factor and written through its segment.
 */
#include "frames/viewing/CZoomManager.h"

#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/roles/IFrameBitmapView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "frames/viewing/ZoomManagerViews.h"
#include "settings/CachedGetters.h"

#include <algorithm>
#include <memory>

namespace {

using frames::zoom::GetFitScale;
using frames::zoom::GetImageSize;
using frames::zoom::GetViewSize;
using frames::zoom::HasWindow;
using frames::zoom::SetZoomPanThroughSegment;

bool IsRoamingMode(int mode)
{
    return mode == CZoomManager::kRoaming || mode == CZoomManager::kRightSizeRoaming;
}

// A bitmap view with a window that is not the off-screen export view.
IFrameBitmapView* ShownBitmapView(IFrameView& view)
{
    IFrameBitmapView* bitmap = view.AsFrameBitmapView();
    if (bitmap == nullptr || !HasWindow(view) || bitmap->IsExportView())
        return nullptr;
    return bitmap;
}

// Carries a roaming zoom and pan over to the zoom factor `factor`: the roaming pan, re-anchored
// for a zoom going from 1 to `factor`, in the units of the new factor.
void CarryRoamingZoomPan(IFrameView& view, IFrameBitmapView& bitmap, double roamingZoom, double factor)
{
    double unused = 0;
    double panX = 0;
    double panY = 0;
    bitmap.GetRoamingZoomPan(unused, panX, panY);
    double shiftX = 0;
    double shiftY = 0;
    bitmap.GetReanchoringShift(1, factor, shiftX, shiftY);
    // Dividing the zoom by the factor keeps the product of both unchanged: a roaming zoom of 2 at
    // a factor of 0.5 is stored as 4. A pan of 10 with a shift of 4 becomes (10 - 4) * 0.5 = 3.
    SetZoomPanThroughSegment(view, bitmap, roamingZoom / factor, (panX - shiftX) * factor, (panY - shiftY) * factor);
}

void ApplyTrueSizeToView(IFrameView& view, bool reset)
{
    IFrameBitmapView* bitmap = ShownBitmapView(view);
    if (bitmap == nullptr || view.GetFrameHostView() != nullptr)
        return;
    const auto image = GetImageSize(*bitmap);
    const auto shown = GetViewSize(view);
    if (!image || !shown || image->width == 0 || image->height == 0 || shown->width == 0 || shown->height == 0) {
        // No spacing or no calibration: this view alone falls back to fit to view.
        bitmap->SetZoomMode(CZoomManager::kFitToView, true);
        return;
    }
    const int mode = view.GetZoomMode();
    const double factorBefore = view.GetZoom();
    double zoom = 0;
    double panX = 0;
    double panY = 0;
    // The old zoom and pan are read before SetZoomMode, while the view is still in its roaming
    // mode. Plain roaming has its own pair of values; right-size roaming uses the ordinary pair,
    // which is relative to the factor the view had before. With a reset neither is read and
    // nothing is carried over.
    if (!reset && mode == CZoomManager::kRoaming)
        bitmap->GetRoamingZoomPan(zoom, panX, panY);
    else if (!reset && mode == CZoomManager::kRightSizeRoaming)
        bitmap->GetZoomAndPan(zoom, panX, panY);
    bitmap->SetZoomMode(CZoomManager::kTrueSize, reset);

    // The factor at which one image millimetre takes one screen millimetre.
    const double factor = std::max(image->height / shown->height, image->width / shown->width);
    if (view.GetZoom() == factor)
        return;
    if (!reset && mode == CZoomManager::kRoaming) {
        CarryRoamingZoomPan(view, *bitmap, zoom, factor);
    } else if (!reset && mode == CZoomManager::kRightSizeRoaming) {
        double shiftX = 0;
        double shiftY = 0;
        bitmap->GetReanchoringShift(factorBefore, factor, shiftX, shiftY);
        // Converts from the old factor to the new one. With 0.5 before, a zoom of 3 and a new
        // factor of 0.75, the stored zoom is 0.5 * 3 / 0.75 = 2, so the product stays 1.5. A pan
        // of 20 with a shift of 4 becomes (20 / 0.5 - 4) * 0.75 = 27.
        SetZoomPanThroughSegment(view, *bitmap, factorBefore * zoom / factor, (panX / factorBefore - shiftX) * factor,
                                 (panY / factorBefore - shiftY) * factor);
    }
    view.SetZoom(factor);
    view.Invalidate(FALSE);
}

void ApplyOneToOneToView(IFrameView& view, bool reset)
{
    IFrameBitmapView* bitmap = ShownBitmapView(view);
    if (bitmap == nullptr)
        return;
    // Only a view leaving plain roaming without a reset needs its picture kept; a view in
    // right-size roaming takes this short way too.
    if (reset || view.GetZoomMode() != CZoomManager::kRoaming) {
        bitmap->SetZoomMode(CZoomManager::kOneToOne, reset);
        return;
    }
    // Leaving roaming keeps what the view shows, and its segment follows.
    double zoom = 0;
    double panX = 0;
    double panY = 0;
    bitmap->GetZoomAndPan(zoom, panX, panY);
    bitmap->SetZoomMode(CZoomManager::kOneToOne, reset);
    SetZoomPanThroughSegment(view, *bitmap, zoom, panX, panY);
}

// Export views are fitted too: only a view without a window is passed over.
void ApplyFitToViewToView(IFrameView& view, bool reset)
{
    IFrameBitmapView* bitmap = view.AsFrameBitmapView();
    if (bitmap == nullptr || !HasWindow(view))
        return;
    const int mode = view.GetZoomMode();
    const double factorBefore = view.GetZoom();
    double originX = 0;
    double originY = 0;
    // The origin has to be taken before the mode switch, since it describes the image's place
    // under the old mode. The zoom and pan below are read after the switch instead.
    bitmap->GetImageOrigin(originX, originY);
    bitmap->SetZoomMode(CZoomManager::kFitToView, reset);
    double zoom = 0;
    double panX = 0;
    double panY = 0;
    bitmap->GetZoomAndPan(zoom, panX, panY);
    const double factor = view.GetZoom();
    if (reset)
        return;
    // The same conversion as for true size with a new factor of 1, but with the old origin added
    // in place of a shift. From 0.5 with a zoom of 2, a pan of 10 and an origin of 3, the zoom
    // becomes 1 and the pan 10 / 0.5 + 3 = 23.
    if (factor != factorBefore && mode == CZoomManager::kRightSizeRoaming)
        SetZoomPanThroughSegment(view, *bitmap, factorBefore * zoom, panX / factorBefore + originX,
                                 panY / factorBefore + originY);
    else if (factor == factorBefore && IsRoamingMode(mode))
        SetZoomPanThroughSegment(view, *bitmap, zoom, panX, panY);
}

// Without a frame on this thread the list is empty, so the passes over it do nothing.
std::vector<IFrameView*> EveryViewOfThreadFrame()
{
    CGenericFrameWnd* frame = frames::zoom::GetThreadFrame();
    return frame != nullptr ? frames::zoom::GetEveryView(*frame) : std::vector<IFrameView*>{};
}

std::vector<IFrameView*> ActivePaneViewsOfThreadFrame()
{
    CGenericFrameWnd* frame = frames::zoom::GetThreadFrame();
    return frame != nullptr ? frames::zoom::GetActivePaneViews(*frame) : std::vector<IFrameView*>{};
}

}

CZoomManager::CZoomManager()
{
    NotificationManagerHolder::Get().Register(*this);
}

CZoomManager::~CZoomManager()
{
    // Existing can return null, in which case there is nothing left to unregister from.
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
}

const NotificationMap& CZoomManager::GetNotificationMap() const
{
    // The entries for a section, frame, size or geometry change share one handler. New entries
    // must stand before the end marker.
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CZoomManager::OnViewChanged>(NotificationCode::SectionChanged),
        NotificationEntry<&CZoomManager::OnViewChanged>(NotificationCode::ViewFrameChanged),
        NotificationEntry<&CZoomManager::OnViewChanged>(NotificationCode::ViewSizeChanged),
        NotificationEntry<&CZoomManager::OnWorkingAreaMoved>(NotificationCode::FrameMoved),
        NotificationEntry<&CZoomManager::OnPaneChanged>(NotificationCode::PanesSwapped),
        NotificationEntry<&CZoomManager::OnViewChanged>(NotificationCode::ViewGeometryChanged),
        NotificationEntry<&CZoomManager::OnMonitorsChanged>(NotificationCode::MonitorsChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

// Roaming modes are ignored, so choosing roaming again while roaming does not overwrite the mode
// remembered from before.
void CZoomManager::SetModeBeforeRoaming(int mode)
{
    if (!IsRoamingMode(mode))
        m_modeBeforeRoaming = mode;
}

// Two zeros together mean a reset. Otherwise each axis grows on its own and never shrinks: 300 and
// 100 followed by 200 and 150 leave 300 and 150.
void CZoomManager::UpdateRoamingMaxima(std::int32_t horizontal, std::int32_t vertical)
{
    if (horizontal == 0 && vertical == 0) {
        m_roamingMaximumX = 0;
        m_roamingMaximumY = 0;
        return;
    }
    m_roamingMaximumX = std::max(m_roamingMaximumX, horizontal);
    m_roamingMaximumY = std::max(m_roamingMaximumY, vertical);
}

// The smallest fit scale among the active pane views; views that are not bitmap views or have no
// scale are left out. A result of 0 means that no view had one, and ApplyRightSize tests for it.
double CZoomManager::GetCommonFitScale() const
{
    std::optional<double> smallest;
    for (IFrameView* view : ActivePaneViewsOfThreadFrame()) {
        IFrameBitmapView* bitmap = view->AsFrameBitmapView();
        const std::optional<double> scale = bitmap != nullptr ? GetFitScale(*view, *bitmap) : std::nullopt;
        if (scale && (!smallest || *scale < *smallest))
            smallest = scale;
    }
    return smallest.value_or(0);
}

int CZoomManager::ApplyZoomAction(int action, bool reset)
{
    // The frame may replace the requested action, so callers must go by the returned mode and not
    // by what they asked for.
    if (CGenericFrameWnd* frame = frames::zoom::GetThreadFrame())
        action = frame->ValidateZoomMode(action);
    // This tests the mode still in force, so it has to run before the switch below changes m_mode.
    if (IsRoamingMode(m_mode))
        SetModeBeforeRoaming(action);
    switch (action) {
    case kTrueSize:
        m_mode = kTrueSize;
        ApplyTrueSize(EveryViewOfThreadFrame(), reset);
        break;
    case kRightSize:
        m_mode = kRightSize;
        ApplyRightSize(reset);
        // ApplyTrueSize updates the transversal views itself, while ApplyRightSize does not. Right
        // size applied again by a notification therefore leaves them alone.
        UpdateCprTransversals();
        break;
    case kOneToOne:
        m_mode = kOneToOne;
        ApplyOneToOne(EveryViewOfThreadFrame(), reset);
        break;
    case kRoaming:
        // The setting decides which kind of roaming starts, so the stored mode can differ from the
        // action.
        m_mode = Settings::GetImageRoamingRightSizeZoom() ? kRightSizeRoaming : kRoaming;
        // The maxima otherwise only grow, so without this reset those of the previous layout would
        // remain.
        UpdateRoamingMaxima(0, 0);
        SetRoamingMode(EveryViewOfThreadFrame(), m_mode);
        StartRoamingLayouts();
        break;
    case kRightSizeRoaming: {
        m_mode = kRightSizeRoaming;
        UpdateRoamingMaxima(0, 0);
        const std::vector<IFrameView*> views = EveryViewOfThreadFrame();
        // Views of other kinds (a 3D view in a cell) keep their orientation and are passed
        // over; the bitmap views after them still switch.
        for (IFrameView* view : views) {
            if (view->AsFrameBitmapView() != nullptr)
                view->ChangeOrientation(ImageData::ImageProcessingType::OrientationOperation::Reset, true);
        }
        SetRoamingMode(views, kRightSizeRoaming);
        StartRoamingLayouts();
        break;
    }
    // Any action without a case of its own ends as fit to view.
    default:
        m_mode = kFitToView;
        ApplyFitToView(EveryViewOfThreadFrame(), reset);
        break;
    }
    AnnounceModeChange();
    return m_mode;
}

// Positions the views and computes their layouts afresh without touching the zoom mode, and sends
// no announcement. Bitmap views are all positioned first; the layouts follow in a second pass, for
// roaming views only.
void CZoomManager::RestartRoaming()
{
    const std::vector<IFrameView*> views = EveryViewOfThreadFrame();
    UpdateRoamingMaxima(0, 0);
    for (IFrameView* view : views) {
        if (IFrameBitmapView* bitmap = view->AsFrameBitmapView())
            bitmap->PositionForRoaming();
    }
    StartRoamingLayouts();
}

void CZoomManager::ApplyTrueSize(const std::vector<IFrameView*>& views, bool reset)
{
    for (IFrameView* view : views)
        ApplyTrueSizeToView(*view, reset);
    UpdateCprTransversals();
}

void CZoomManager::ApplyRightSize(bool reset) const
{
    const std::vector<IFrameView*> views = ActivePaneViewsOfThreadFrame();
    const double common = GetCommonFitScale();
    for (IFrameView* view : views) {
        IFrameBitmapView* bitmap = view->AsFrameBitmapView();
        if (bitmap == nullptr)
            continue;
        const std::optional<double> scale = GetFitScale(*view, *bitmap);
        // A view without a fit scale falls back to fit to view by itself, and the others go on. If
        // no view has one, the common scale is 0 and every bitmap view falls back; this test also
        // keeps the division below away from a missing scale.
        if (common == 0 || !scale) {
            bitmap->SetZoomMode(kFitToView, true);
            continue;
        }
        // Brings all views to the scale of the one that fits smallest: with fit scales of 0.5 and
        // 0.8 the factors are 1 and 0.625, and both then show the image at 0.5.
        const double factor = common / *scale;
        const int mode = view->GetZoomMode();
        double roamingZoom = 0;
        double panX = 0;
        double panY = 0;
        // Read before SetZoomMode ends roaming; CarryRoamingZoomPan needs the zoom from that time.
        if (!reset && mode == kRoaming)
            bitmap->GetRoamingZoomPan(roamingZoom, panX, panY);
        bitmap->SetZoomMode(kRightSize, reset);
        if (view->GetZoom() == factor) {
            // The view shows the right size already; its segment follows what it shows.
            if (!reset && IsRoamingMode(mode)) {
                double zoom = 0;
                bitmap->GetZoomAndPan(zoom, panX, panY);
                SetZoomPanThroughSegment(*view, *bitmap, zoom, panX, panY);
            }
            continue;
        }
        if (!reset && mode == kRoaming)
            CarryRoamingZoomPan(*view, *bitmap, roamingZoom, factor);
        view->SetZoom(factor);
        view->Invalidate(FALSE);
    }
}

void CZoomManager::ApplyOneToOne(const std::vector<IFrameView*>& views, bool reset)
{
    for (IFrameView* view : views)
        ApplyOneToOneToView(*view, reset);
}

void CZoomManager::ApplyFitToView(const std::vector<IFrameView*>& views, bool reset)
{
    for (IFrameView* view : views)
        ApplyFitToViewToView(*view, reset);
}

// Switches the modes only, always with a reset. Callers start the layouts afterwards, once all
// views have the new mode.
void CZoomManager::SetRoamingMode(const std::vector<IFrameView*>& views, int mode)
{
    for (IFrameView* view : views) {
        if (IFrameBitmapView* bitmap = ShownBitmapView(*view))
            bitmap->SetZoomMode(mode, true);
    }
}

void CZoomManager::StartRoamingLayouts()
{
    for (IFrameView* view : EveryViewOfThreadFrame()) {
        IFrameBitmapView* bitmap = ShownBitmapView(*view);
        if (bitmap == nullptr)
            continue;
        // The view's own mode decides, not the manager's: a view that is not roaming gets no
        // layout, and the right-size flag follows each view.
        const int mode = view->GetZoomMode();
        if (IsRoamingMode(mode))
            bitmap->ComputeRoamingLayout(mode == kRightSizeRoaming);
    }
}

// Covers the active pane views only; a view that is no CPR view or has no controller is passed
// over.
void CZoomManager::UpdateCprTransversals()
{
    SectionViewServices& sections = GetSectionViewServices();
    for (IFrameView* view : ActivePaneViewsOfThreadFrame()) {
        CCPRView* cpr = sections.AsCprView(*view);
        // Held for the three updates, which may let the view drop its controller.
        const std::shared_ptr<CTransversalController> controller =
            cpr != nullptr ? sections.GetTransversalController(*cpr) : nullptr;
        if (controller == nullptr)
            continue;
        for (int transversal = 1; transversal <= 3; ++transversal)
            sections.UpdateTransversalView(*controller, transversal);
    }
}

// Sent after the views have been changed, so receivers find the new zoom in place. ApplyZoomAction
// sends it even when the mode stays the same.
void CZoomManager::AnnounceModeChange()
{
    NotificationManagerHolder::Get().Send(NotificationCode::ZoomManagerModeChanged);
}

// Returns 1 while roaming, where the view is left untouched, and 0 in all other modes, even if the
// message value yields no view. The flag counts only for one-to-one, where it asks for a reset.
INT_PTR CZoomManager::OnViewChanged(UINT_PTR view, UINT_PTR flag)
{
    IFrameView* changed = GetViewBaseServices().ViewFromMessageValue(view);
    switch (m_mode) {
    case kTrueSize:
        // That view alone; the transversal views keep their planes.
        if (changed != nullptr)
            ApplyTrueSizeToView(*changed, false);
        return 0;
    case kRightSize:
        // The changed view may have held the smallest fit scale or may hold it now, so all active
        // pane views are computed again.
        ApplyRightSize(false);
        return 0;
    case kOneToOne:
        if (changed != nullptr)
            ApplyOneToOneToView(*changed, flag != 0);
        return 0;
    case kRoaming:
    case kRightSizeRoaming:
        return 1;
    default:
        if (changed != nullptr)
            ApplyFitToViewToView(*changed, false);
        return 0;
    }
}

void CZoomManager::OnPaneChanged(UINT_PTR pane, UINT_PTR)
{
    // The message value carries the pane's address, so senders must pass an IFramePane pointer or
    // 0. True size restarts that pane's views with a reset, while right size keeps what it can and
    // covers all active panes.
    if (m_mode == kTrueSize && pane != 0)
        ApplyTrueSize(frames::zoom::GetPaneViews(*reinterpret_cast<IFramePane*>(pane)), true);
    else if (m_mode == kRightSize)
        ApplyRightSize(false);
}

void CZoomManager::OnWorkingAreaMoved(UINT_PTR area, UINT_PTR)
{
    // Same rule as for a pane, with an IFrameWorkingArea pointer as the message value.
    if (m_mode == kTrueSize && area != 0)
        ApplyTrueSize(frames::zoom::GetWorkingAreaViews(*reinterpret_cast<IFrameWorkingArea*>(area)), true);
    else if (m_mode == kRightSize)
        ApplyRightSize(false);
}

void CZoomManager::OnMonitorsChanged(UINT_PTR, UINT_PTR)
{
    CGenericFrameWnd* frame = frames::zoom::GetThreadFrame();
    // ValidateZoomMode returning another mode means that the current one can no longer be used.
    // Its suggestion is not taken over: the manager goes to fit to view.
    if (frame != nullptr && frame->ValidateZoomMode(m_mode) != m_mode) {
        // The calibration that true or right size needs is gone.
        m_mode = kFitToView;
        ApplyFitToView(EveryViewOfThreadFrame(), true);
        AnnounceModeChange();
        return;
    }
    // The mode is still valid, but the screen measurements behind it may have changed, so the
    // factors are worked out again. The other modes need nothing here, and no announcement is
    // sent.
    if (m_mode == kTrueSize)
        ApplyTrueSize(EveryViewOfThreadFrame(), true);
    else if (m_mode == kRightSize)
        ApplyRightSize(false);
}
