// The main frame's commands on how segments and panes take their room: the display mode of a
// segment and its stored default, pinning a view, enlarging and restoring a pane, the working
// areas' scroll bars, automatic location of a selected point, an extra working-area window and
// closing an embedded working area.
#include "frames/main/CMainFrame.h"

#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/GeneralTextSettings.h"
#include "settings/ThumbnailPaneSettings.h"

#include <vector>

namespace {

// The segment kind of a pinned view.
constexpr int kPinnedSegmentKind = 5;
// The inner working area of an embedded working area, and the embedded kind whose scroll bars
// stay as the waveform area set them.
constexpr int kInnerWorkingAreaKind = 2;
constexpr int kWaveformEmbeddedKind = 5;

// What enlarging and restoring act on: the active pane, its selected view and its working area.
struct PaneSizeTarget {
    IFramePane* pane = nullptr;
    IFrameView* view = nullptr;
    IFrameWorkingArea* area = nullptr;
};

// False when the frame has no active pane, the pane no selected view or no working area.
bool FindPaneSizeTarget(CGenericFrameWnd& frame, PaneSizeTarget& target)
{
    target.pane = frame.GetActivePane();
    target.view = target.pane != nullptr ? target.pane->GetSelectedCellView() : nullptr;
    target.area = target.view != nullptr ? target.pane->GetFrameWorkingArea() : nullptr;
    return target.area != nullptr;
}

// The changes a pane-size command may make; the toggle may make either.
enum PaneSizeChange : unsigned { kNoChange = 0, kEnlarge = 1, kRestore = 2 };

// The change of those allowed that the target's working area takes now, enlarging first.
PaneSizeChange PendingPaneSizeChange(const PaneSizeTarget& target, unsigned allowed)
{
    if ((allowed & kEnlarge) != 0 && target.area->CanEnlargeView())
        return kEnlarge;
    if ((allowed & kRestore) != 0 && target.area->IsPaneMaximized())
        return kRestore;
    return kNoChange;
}

// Whether a command allowed those changes would change the active pane's size now.
bool CanChangePaneSize(CGenericFrameWnd& frame, unsigned allowed)
{
    PaneSizeTarget target;
    return FindPaneSizeTarget(frame, target) && PendingPaneSizeChange(target, allowed) != kNoChange;
}

// After a pane was enlarged or restored: the measurement cursor at the view, the views-changed
// notification, and one idle pass so that the command states follow at once.
void FinishPaneSizeChange(IFrameView& view)
{
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = tools.GetMeasurementManager(); manager != nullptr)
        tools.UpdateCursorState(*manager, view);
    NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    if (CWinApp* application = AfxGetApp(); application != nullptr)
        application->OnIdle(0);
}

// Makes the change and what follows it; enlarging ends a running pane pick first.
void ChangePaneSize(CMainFrame& frame, const PaneSizeTarget& target, PaneSizeChange change)
{
    if (change == kEnlarge) {
        if (frame.IsPanePickMode())
            frame.EndPanePick();
        target.area->MaximizeSelectedPane();
    } else if (change == kRestore) {
        target.area->RestoreMaximizedPane();
    } else {
        return;
    }
    FinishPaneSizeChange(*target.view);
}
}

// --- Display modes --------------------------------------------------------------------------------

void CMainFrame::OnDisplayMode(UINT id)
{
    IFrameView* view = GetActiveView();
    IFrameSegmentManager* manager = GetExistingSegmentManager();
    if (view != nullptr && manager != nullptr)
        manager->SetDisplayMode(*view, static_cast<SegmentDisplayMode>(id - ID_DISPLAYMODE_STACK));
}

void CMainFrame::OnUpdateDisplayMode(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    IFrameView* view = GetActiveView();
    IFrameSegment* segment = view != nullptr ? view->GetFrameSegment() : nullptr;
    if (segment == nullptr)
        return;
    const auto mode = static_cast<SegmentDisplayMode>(cmdUI->m_nID - ID_DISPLAYMODE_STACK);
    cmdUI->SetCheck(segment->GetDisplayMode() == mode ? 1 : 0);
}

void CMainFrame::OnDisplayModeSetDefault()
{
    auto mode = static_cast<SegmentDisplayMode>(Settings::GetDefaultSegmentDisplayMode());
    IFrameView* view = GetActiveView();
    if (IFrameSegment* segment = view != nullptr ? view->GetFrameSegment() : nullptr; segment != nullptr)
        mode = segment->GetDisplayMode();
    Settings::SetDefaultSegmentDisplayMode(static_cast<int>(mode));
    if (IFrameSegmentManager* manager = GetExistingSegmentManager(); manager != nullptr)
        manager->SetDisplayModeOfAll(mode);
}

// --- Pinning --------------------------------------------------------------------------------------

void CMainFrame::OnPinView()
{
    IFrameView* view = GetActiveView();
    IFrameSegmentManager* manager = GetExistingSegmentManager();
    if (view == nullptr || manager == nullptr || view->GetFrameSegment() == nullptr)
        return;
    // A view pinned because a view of another class took its cell becomes the user's pin; only
    // the user's own pin is taken off.
    const bool pin = view->GetPinState() != PinState::ByUser;
    manager->PinView(*view, pin, PinRedraw::Yes, kPinnedSegmentKind);
    SyncLinkedViewsImage(view->AsFrameImageView());
}

void CMainFrame::OnUpdatePinView(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    if (view == nullptr) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    IFrameSegment* segment = view->GetFrameSegment();
    cmdUI->Enable(segment != nullptr && !GetScreenSegmentServices().IsLinkedPair(*segment) ? TRUE : FALSE);
    cmdUI->SetCheck(view->IsPinned() ? 1 : 0);
}

// --- Enlarging and restoring the active pane ------------------------------------------------------

void CMainFrame::OnEnlargeView()
{
    PaneSizeTarget target;
    if (FindPaneSizeTarget(*this, target))
        ChangePaneSize(*this, target, PendingPaneSizeChange(target, kEnlarge));
}

void CMainFrame::OnUpdateEnlargeView(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanChangePaneSize(*this, kEnlarge) ? TRUE : FALSE);
}

void CMainFrame::OnReduceView()
{
    PaneSizeTarget target;
    if (FindPaneSizeTarget(*this, target))
        ChangePaneSize(*this, target, PendingPaneSizeChange(target, kRestore));
}

void CMainFrame::OnUpdateReduceView(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanChangePaneSize(*this, kRestore) ? TRUE : FALSE);
}

void CMainFrame::OnReduceEnlargeView()
{
    PaneSizeTarget target;
    if (!FindPaneSizeTarget(*this, target))
        return;
    if (Global_C* state = Global_C::Existing(); state != nullptr && state->GetRoiEditor() != nullptr)
        GetRoiServices().EndAnalysisRoiEdit(*state->GetRoiEditor());
    ChangePaneSize(*this, target, PendingPaneSizeChange(target, kEnlarge | kRestore));
}

void CMainFrame::OnUpdateReduceEnlargeView(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanChangePaneSize(*this, kEnlarge | kRestore) ? TRUE : FALSE);
}

// --- Scroll bars, point location, extra and embedded working areas ----------------------------------

void CMainFrame::OnShowWorkingAreaScrollBars()
{
    const bool visible = !Settings::GetShowMainfrmWAScrollbars();
    Settings::SetShowMainfrmWAScrollbars(visible);
    std::vector<IFrameWorkingArea*> areas;
    GetWorkingAreas(areas, true);
    for (IFrameWorkingArea* area : areas) {
        if (area == nullptr)
            continue;
        // The waveform area hides its inner area's scroll bars for good.
        if (area->GetHostMode() == kInnerWorkingAreaKind && area->GetEmbeddedKind() == kWaveformEmbeddedKind)
            continue;
        area->ShowScrollBars(visible);
    }
}

void CMainFrame::OnUpdateShowWorkingAreaScrollBars(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(Settings::GetShowMainfrmWAScrollbars() ? 1 : 0);
}

void CMainFrame::OnAutoLocatePointSelection()
{
    Settings::SetAutoLocatePointSelection(!Settings::GetAutoLocatePointSelection());
}

void CMainFrame::OnUpdateAutoLocatePointSelection(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(Settings::GetAutoLocatePointSelection() ? 1 : 0);
}

void CMainFrame::OnNewWorkingArea()
{
    OpenExtraWorkingArea(false);
}

void CMainFrame::OnEmbeddedWorkingAreaClose()
{
    IFrameView* view = GetActiveView();
    IFramePane* pane = view != nullptr ? view->GetFramePane() : nullptr;
    if (pane == nullptr)
        return;
    WorkingAreaServices& areas = GetWorkingAreaServices();
    CEmbeddedWorkingAreaGenericOwner* owner = pane->GetEmbeddedWorkingAreaOwner();
    CEmbeddedWorkingAreaWnd* embedded = owner != nullptr ? owner->GetEmbeddedWorkingArea() : nullptr;
    CWnd* window = embedded != nullptr ? areas.GetEmbeddedAreaWindow(*embedded) : nullptr;
    if (window != nullptr && ::IsWindowVisible(window->GetSafeHwnd()) != FALSE && areas.CanClose(*embedded))
        areas.CloseEmbeddedArea(*owner, false);
}

void CMainFrame::OnUpdateEmbeddedWorkingAreaClose(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(0);
}
