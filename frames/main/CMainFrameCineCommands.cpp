// The main frame's commands of cine playback, subtraction with its anatomic background, the
// correlation list and the manual-registration tool, all on the active view.
#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/BehaviourSettings.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace {

// Handles the commands for cine playback, subtraction, the correlation list and manual
// registration. The cine and subtraction handlers fetch the active view anew on each call and do
// nothing unless it offers the image-view role. Handlers that change subtraction hold a guard that
// keeps cine suspended until they return. The anatomic background is also kept in the settings,
// where the next subtraction command picks it up. The correlation list is a window kept between
// calls and rebuilt when it has gone.
constexpr int kCineLooping = 0;
constexpr int kCineSweeping = 1;

IFrameImageView* ActiveImageViewOf(IFrameView* view)
{
    return view != nullptr ? view->AsFrameImageView() : nullptr;
}

// True implies a view that is not null, so the update handlers may use the view after testing this
// first.
bool IsActiveImageViewType(IFrameView* view)
{
    return view != nullptr && frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::Image);
}

}

void CMainFrame::OnCineCommand(UINT id)
{
    IFrameImageView* view = ActiveImageViewOf(GetActiveView());
    if (view == nullptr)
        return;
    switch (id) {
    case ID_CINE_FORWARD:
        view->PlayCineForward(false);
        break;
    case ID_CINE_BACKWARD:
        view->PlayCineBackward(false);
        break;
    case ID_CINE_START_STOP:
        view->ToggleCine();
        break;
    case ID_CINE_STOP:
        view->StopCine(true);
        break;
    case ID_CINE_LOOPING:
        view->SetCineMode(kCineLooping);
        break;
    case ID_CINE_SWEEPING:
        view->SetCineMode(kCineSweeping);
        break;
    default:
        break;
    }
}

void CMainFrame::OnUpdateCineCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(ActiveViewCanPlayCine());
    const UINT id = cmdUI->m_nID;
    // Looping and sweeping are alternatives and carry a check mark; the other cine commands only
    // get their enabled state.
    if (id != ID_CINE_LOOPING && id != ID_CINE_SWEEPING)
        return;
    IFrameImageView* view = ActiveImageViewOf(GetActiveView());
    const int mode = id == ID_CINE_LOOPING ? kCineLooping : kCineSweeping;
    cmdUI->SetCheck(view != nullptr && view->GetCineMode() == mode ? 1 : 0);
}

bool CMainFrame::ActiveViewHasFrames()
{
    IFrameView* view = GetActiveView();
    IFrameImageView* imageView = view != nullptr ? view->AsFrameImageView() : nullptr;
    // The image is tested before the frame count is asked for. A single frame does not count as
    // frames to play: a count of 1 gives false, 2 gives true.
    if (imageView == nullptr || !imageView->GetDataSourceImage())
        return false;
    return imageView->GetCineFrameCount() > 1;
}

void CMainFrame::OnImageDsa()
{
    IFrameView* view = GetActiveView();
    IFrameImageView* imageView = ActiveImageViewOf(view);
    if (imageView == nullptr)
        return;
    // No cine tick may run while the view's processing changes.
    const frames::ResumeCineOnExit cine = SuspendCineOfView(view);
    // Stays false both when subtraction is already on, which makes the command a toggle, and when
    // the view has no current series. With a default mask group of 2, switching on passes true and
    // 2; switching off passes false and 0.
    bool on = false;
    std::int32_t maskGroup = 0;
    if (!view->IsSubtractionOn() && view->GetCurrentSeriesBase()) {
        on = true;
        maskGroup = imageView->GetDefaultMaskGroup().value_or(0);
    }
    const bool background = Settings::GetAnatomicBackgroundInDSA();
    imageView->SetSubtractionInScope(on, maskGroup, background, true);
    view->RefreshDisplay(true);
    // Sent last, once the scope has its new state and the view was told to refresh. Cine is still
    // suspended here, as the guard ends on return.
    NotificationManagerHolder::Get().Send(NotificationCode::SubtractionChanged, 0, 0);
}

void CMainFrame::OnUpdateImageDsa(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    const bool imageView = IsActiveImageViewType(view);
    cmdUI->Enable(imageView);
    cmdUI->SetCheck(imageView && view->IsSubtractionOn() ? 1 : 0);
}

void CMainFrame::OnImageDsaAnatomicBackground()
{
    IFrameView* view = GetActiveView();
    IFrameImageView* imageView = ActiveImageViewOf(view);
    if (imageView == nullptr)
        return;
    // The guard needs a name although nothing reads it: a temporary would end with this statement
    // and let cine resume before the change below.
    const frames::ResumeCineOnExit cine = SuspendCineOfView(view);
    // The new value is the opposite of what the view shows, not of the stored setting. If the two
    // differ, the setting is brought into line with the view.
    const bool background = !view->ShowsAnatomicBackground();
    Settings::SetAnatomicBackgroundInDSA(background);
    imageView->SetAnatomicBackgroundInScope(background, true);
}

void CMainFrame::OnUpdateImageDsaAnatomicBackground(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    const bool imageView = IsActiveImageViewType(view);
    // The order of the operands matters, since the view may be null when the first one is false.
    cmdUI->Enable(imageView && view->IsSubtractionOn());
    cmdUI->SetCheck(imageView && view->ShowsAnatomicBackground() ? 1 : 0);
}

void CMainFrame::OnCorrelations()
{
    if (WarnIfCorrelationDialogOpen())
        return;
    RegistrationServices& registrations = GetRegistrationServices();
    CWnd* window = m_pCorrelationListDlg != nullptr ? registrations.GetWindowOf(*m_pCorrelationListDlg) : nullptr;
    // Covers a list never created and one whose window has been destroyed while the object
    // remained.
    if (window == nullptr || ::IsWindow(window->GetSafeHwnd()) == FALSE) {
        // The member is cleared before the old dialog is destroyed, so it does not point to a
        // dying object and stays null if the creation below fails.
        if (CCorrelationListDlg* old = std::exchange(m_pCorrelationListDlg, nullptr); old != nullptr)
            registrations.DestroyCorrelationList(old);
        m_pCorrelationListDlg = registrations.CreateCorrelationList(*this);
        if (m_pCorrelationListDlg == nullptr)
            return;
        window = registrations.GetWindowOf(*m_pCorrelationListDlg);
        // The new object is kept even without a window; the next call finds no window, destroys it
        // and tries again.
        if (window == nullptr || ::IsWindow(window->GetSafeHwnd()) == FALSE)
            return;
    }
    if (::IsWindowVisible(window->GetSafeHwnd()) == FALSE)
        window->ShowWindow(SW_SHOW);
    // Done also when the list was already visible.
    if (CQuenryApp* application = CQuenryApp::Get(); application != nullptr)
        application->InvalidateWorkingAreas();
}

void CMainFrame::OnUpdateCorrelations(CCmdUI* cmdUI)
{
    // Enabling depends on open studies and the check mark on the window, so a list that is still
    // shown stays checked even if the command is disabled.
    cmdUI->Enable(CQuenryApp::HasOpenStudies(true));
    CWnd* window =
        m_pCorrelationListDlg != nullptr ? GetRegistrationServices().GetWindowOf(*m_pCorrelationListDlg) : nullptr;
    cmdUI->SetCheck(IsWindowShown(window) ? 1 : 0);
}

void CMainFrame::OnEditManualRegistration()
{
    if (CQuenryApp::HasOpenStudies(false))
        ToggleViewMode(GetActiveView(), frames::VM_MANUAL_REGISTRATION_COMBINE);
}

void CMainFrame::OnUpdateEditManualRegistration(CCmdUI* cmdUI)
{
    cmdUI->Enable(Global_C::Instance().IsManualRegistrationActive());
    const int mode = frames::EffectiveViewMode(GetViewMode(), GetLastViewMode());
    // The mode's value and the one directly after it both count as manual registration for the
    // check mark.
    cmdUI->SetCheck(
        mode == frames::VM_MANUAL_REGISTRATION_COMBINE || mode == frames::VM_MANUAL_REGISTRATION_COMBINE + 1 ? 1 : 0);
}
