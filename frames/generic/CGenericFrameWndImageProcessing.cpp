// The commands that change how the active view renders rather than which tool the mouse uses:
// filters and orientation (their rows sit in the main frame's map), the zoom shortcuts and the
// slab of the active view's segment (every frame's map).
#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/FilterableImage.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/CachedGetters.h"

#include <string>

namespace {

// The zoom manager's modes that stand in for another for a while; it remembers the one before.
constexpr int kImageProcessingTemporaryZoom = 4;
// When this mode ends through ApplyOrientation, a remembered one-to-one is not restored; fit to
// view takes its place.
constexpr int kImageProcessingTemporaryZoomKeepingOneToOne = 5;
constexpr int kImageProcessingFitToView = 0;
constexpr int kImageProcessingOneToOne = 3;
}

// Sets the filter on the active view while its cine is suspended. The guard must be a named local:
// as a discarded temporary it would be destroyed at the end of its own statement, before the flags
// are set.
void CGenericFrameWnd::ApplyImageFilter(std::uint32_t flag, std::int32_t strength)
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    const frames::ResumeCineOnExit cine = SuspendCineOfView(view);
    view->SetProcessingFlags(flag, strength, true);
}

bool CGenericFrameWnd::CanFilterActiveView()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return false;
    const utility::intrusive_ptr<odm::Image> object = frames::FilterableImageOf(*view);
    // The pointer is tested first because a view may offer no image to filter, which counts as not
    // filterable.
    return object && object->HasGreyOrRgbPixels();
}

// Both outputs are zeroed before the view is looked up, so a caller that gets false still reads
// flags 0 and strength 0 rather than old values.
bool CGenericFrameWnd::GetActiveViewProcessing(std::uint32_t& flags, std::int32_t& strength)
{
    flags = 0;
    strength = 0;
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return false;
    view->GetProcessingFlags(flags, strength);
    return true;
}

// Ends a temporary zoom first, then turns the view, then tells the program. Mode 4 goes back to
// whatever mode was remembered, so a remembered 3 gives 3. Mode 5 does the same except that a
// remembered 3 gives 0, while a remembered 2 stays 2. Other modes are left alone.
void CGenericFrameWnd::ApplyOrientation(ImageData::ImageProcessingType::OrientationOperation operation)
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    if (CZoomManager* zoom = GetZoomManager()) {
        BarsPaneServices& bars = GetBarsPaneServices();
        const int mode = bars.GetZoomMode(*zoom);
        if (mode == kImageProcessingTemporaryZoom) {
            bars.ApplyZoomAction(*zoom, bars.GetRememberedZoomMode(*zoom), false);
        } else if (mode == kImageProcessingTemporaryZoomKeepingOneToOne) {
            const int remembered = bars.GetRememberedZoomMode(*zoom);
            bars.ApplyZoomAction(*zoom, remembered == kImageProcessingOneToOne ? kImageProcessingFitToView : remembered,
                                 false);
        }
    }
    {
        // The inner block ends the guard's life before the notification below is sent, so
        // receivers run after the cine suspension has been released.
        const frames::ResumeCineOnExit cine = SuspendCineOfView(view);
        view->ChangeOrientation(operation, true);
    }
    NotificationManagerHolder::Get().Send(NotificationCode::ViewOrientationChanged);
}

bool CGenericFrameWnd::CanOrientActiveView()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return false;
    // An image view is decided here for good: without a context or a current image it is refused
    // and never tried as a section view.
    if (view->AsFrameImageView() != nullptr) {
        CViewContext* context = view->GetViewContext();
        return context != nullptr && context->GetCurrentImage();
    }
    if (CSectionView* section = GetSectionViewServices().AsSectionView(*view))
        return static_cast<bool>(GetSectionViewServices().GetFirstSlice(*section));
    return false;
}

// ApplyZoomAction returns a mode, and a result other than the requested one counts as failure.
// Asking for 3 and getting 0 therefore brings up the missing calibration warning. Without a zoom
// manager nothing happens and no message appears.
void CGenericFrameWnd::SetZoomMode(int mode)
{
    CZoomManager* zoom = GetZoomManager();
    if (zoom == nullptr)
        return;
    if (GetBarsPaneServices().ApplyZoomAction(*zoom, mode, true) == mode)
        return;
    const std::wstring text = LoadStringText(IDS_CALIBRATION_MISSING_ZOOM_MODE_FAILED);
    MessageBoxW(GetSafeHwnd(), text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

void CGenericFrameWnd::OnZoomShortcut(UINT id)
{
    // The mode is the distance from the first shortcut id, so the ids must follow each other in
    // the order of the modes: the first gives 0, fit to view, and the id three above it gives 3,
    // one to one.
    SetZoomMode(static_cast<int>(id - ID_FIT_TO_VIEW_SHORTCUT));
}

void CGenericFrameWnd::OnSlab()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr || !view->IsSlabAvailable())
        return;
    IFrameSegmentManager* manager = GetSegmentManager();
    IFrameSegment* segment = view->GetFrameSegment();
    if (manager == nullptr || segment == nullptr)
        return;
    // A toggle: any mode other than 0 counts as on and is switched to 0 with -1.0 as the
    // thickness; from 0 the segment's own default mode and series thickness are used. The manager
    // applies either to the view's group.
    if (segment->GetSlabMode() != 0)
        manager->UpdateGroupOfView(*view, 0, -1.0);
    else
        manager->UpdateGroupOfView(*view, segment->GetDefaultSlabMode(), segment->GetSeriesSlabThickness());
}

void CGenericFrameWnd::OnUpdateSlab(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    const bool offered = view != nullptr && view->IsSlabAvailable();
    cmdUI->Enable(offered);
    // The segment is asked for only when the command is offered, so a disabled command is also
    // shown unchecked.
    IFrameSegment* segment = offered ? view->GetFrameSegment() : nullptr;
    cmdUI->SetCheck(segment != nullptr && segment->GetSlabMode() != 0 ? 1 : 0);
}

void CGenericFrameWnd::OnSlabEachSliceMode()
{
    IFrameView* view = GetActiveView();
    if (view == nullptr || !view->IsSlabAvailable())
        return;
    // The segment is just a condition here; the toggle takes no view or segment.
    if (view->GetFrameSegment() != nullptr)
        GetScreenSegmentServices().ToggleSlabOnEachSlice();
}

void CGenericFrameWnd::OnUpdateSlabEachSliceMode(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    cmdUI->Enable(view != nullptr && view->IsSlabAvailable());
    // The check mark follows the setting whether or not a view offers a slab, so the item can be
    // ticked while disabled.
    cmdUI->SetCheck(Settings::GetSlabsSlabOnEachSlice() ? 1 : 0);
}
