// The main frame's commands of cine playback, subtraction with its anatomic background, the
// correlation list and the manual-registration tool, all on the active view.
#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ImageViews.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/BehaviourSettings.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace {

constexpr int kCineLooping = 0;
constexpr int kCineSweeping = 1;

CImageView* ActiveImageViewOf(CBaseView* view)
{
    return view != nullptr ? GetImageViewServices().AsImageView(*view) : nullptr;
}

bool IsActiveImageViewType(CBaseView* view)
{
    return view != nullptr &&
           frames::HasViewTypeBits(GetViewBaseServices().GetViewKind(*view), frames::ViewType::Image);
}

}

void CMainFrame::OnCineCommand(UINT id)
{
    CImageView* view = ActiveImageViewOf(GetActiveView());
    if (view == nullptr)
        return;
    ImageViewServices& images = GetImageViewServices();
    switch (id) {
    case ID_CINE_FORWARD:
        images.PlayCineForward(*view);
        break;
    case ID_CINE_BACKWARD:
        images.PlayCineBackward(*view);
        break;
    case ID_CINE_START_STOP:
        images.ToggleCine(*view);
        break;
    case ID_CINE_STOP:
        images.StopCine(*view, true);
        break;
    case ID_CINE_LOOPING:
        images.SetCineMode(*view, kCineLooping);
        break;
    case ID_CINE_SWEEPING:
        images.SetCineMode(*view, kCineSweeping);
        break;
    default:
        break;
    }
}

void CMainFrame::OnUpdateCineCommand(CCmdUI* cmdUI)
{
    cmdUI->Enable(ActiveViewCanPlayCine());
    const UINT id = cmdUI->m_nID;
    if (id != ID_CINE_LOOPING && id != ID_CINE_SWEEPING)
        return;
    CImageView* view = ActiveImageViewOf(GetActiveView());
    const int mode = id == ID_CINE_LOOPING ? kCineLooping : kCineSweeping;
    cmdUI->SetCheck(view != nullptr && GetImageViewServices().GetCineMode(*view) == mode ? 1 : 0);
}

void CMainFrame::OnImageDsa()
{
    CBaseView* view = GetActiveView();
    CImageView* imageView = ActiveImageViewOf(view);
    if (imageView == nullptr)
        return;
    // No cine tick may run while the view's processing changes.
    const frames::ResumeCineOnExit cine = SuspendCineOfView(view);
    ViewBaseServices& views = GetViewBaseServices();
    ImageViewServices& images = GetImageViewServices();
    bool on = false;
    std::int32_t maskGroup = 0;
    if (!views.IsSubtractionOn(*view) && views.GetCurrentSeries(*view)) {
        on = true;
        maskGroup = images.GetDefaultMaskGroup(*imageView).value_or(0);
    }
    const bool background = Settings::GetAnatomicBackgroundInDSA();
    images.SetSubtraction(*imageView, on, maskGroup, background, true);
    views.RefreshDisplay(*view, true);
    (void)NotificationManagerHolder::Get().Send(NotificationCode::SubtractionChanged, 0, 0);
}

void CMainFrame::OnUpdateImageDsa(CCmdUI* cmdUI)
{
    CBaseView* view = GetActiveView();
    const bool imageView = IsActiveImageViewType(view);
    cmdUI->Enable(imageView);
    cmdUI->SetCheck(imageView && GetViewBaseServices().IsSubtractionOn(*view) ? 1 : 0);
}

void CMainFrame::OnImageDsaAnatomicBackground()
{
    CBaseView* view = GetActiveView();
    CImageView* imageView = ActiveImageViewOf(view);
    if (imageView == nullptr)
        return;
    const frames::ResumeCineOnExit cine = SuspendCineOfView(view);
    const bool background = !GetViewBaseServices().ShowsAnatomicBackground(*view);
    (void)Settings::SetAnatomicBackgroundInDSA(background);
    GetImageViewServices().SetAnatomicBackground(*imageView, background, true);
}

void CMainFrame::OnUpdateImageDsaAnatomicBackground(CCmdUI* cmdUI)
{
    CBaseView* view = GetActiveView();
    ViewBaseServices& views = GetViewBaseServices();
    const bool imageView = IsActiveImageViewType(view);
    cmdUI->Enable(imageView && views.IsSubtractionOn(*view));
    cmdUI->SetCheck(imageView && views.ShowsAnatomicBackground(*view) ? 1 : 0);
}

void CMainFrame::OnCorrelations()
{
    if (WarnIfCorrelationDialogOpen())
        return;
    RegistrationServices& registrations = GetRegistrationServices();
    CWnd* window = m_pCorrelationListDlg != nullptr ? registrations.GetWindowOf(*m_pCorrelationListDlg) : nullptr;
    if (window == nullptr || ::IsWindow(window->GetSafeHwnd()) == FALSE) {
        if (CCorrelationListDlg* old = std::exchange(m_pCorrelationListDlg, nullptr); old != nullptr)
            registrations.DestroyCorrelationList(old);
        m_pCorrelationListDlg = registrations.CreateCorrelationList(*this);
        if (m_pCorrelationListDlg == nullptr)
            return;
        window = registrations.GetWindowOf(*m_pCorrelationListDlg);
        if (window == nullptr || ::IsWindow(window->GetSafeHwnd()) == FALSE)
            return;
    }
    if (::IsWindowVisible(window->GetSafeHwnd()) == FALSE)
        window->ShowWindow(SW_SHOW);
    if (CQuenryApp* application = CQuenryApp::Get(); application != nullptr)
        application->InvalidateWorkingAreas();
}

void CMainFrame::OnUpdateCorrelations(CCmdUI* cmdUI)
{
    cmdUI->Enable(CQuenryApp::HasOpenStudies(true));
    CWnd* window =
        m_pCorrelationListDlg != nullptr ? GetRegistrationServices().GetWindowOf(*m_pCorrelationListDlg) : nullptr;
    cmdUI->SetCheck(IsWindowShown(window) ? 1 : 0);
}

void CMainFrame::OnEditManualRegistration()
{
    if (CQuenryApp::HasOpenStudies(false))
        (void)ToggleViewMode(GetActiveView(), frames::VM_MANUAL_REGISTRATION_COMBINE);
}

void CMainFrame::OnUpdateEditManualRegistration(CCmdUI* cmdUI)
{
    cmdUI->Enable(Global_C::Instance().IsManualRegistrationActive());
    const int mode = frames::EffectiveViewMode(GetViewMode(), GetLastViewMode());
    cmdUI->SetCheck(
        mode == frames::VM_MANUAL_REGISTRATION_COMBINE || mode == frames::VM_MANUAL_REGISTRATION_COMBINE + 1 ? 1 : 0);
}
