// Owner: the image view's window handlers. The double click of the left button: cine on and off
// in the touch-screen frame and by the "LeftDoubleButton" choice, else the base view's.
#include "views/image/CImageView.h"

#include "app/core/CQuenryApp.h"
#include "frames/touch/CTouchModeCineTabDlg.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "frames/touch/CTouchModeGenericDlg.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageFunctions.h"
#include "settings/CachedGetters.h"
#include "views/neighbours/Measurements.h"

namespace {

// The "LeftDoubleButton" choices the image view acts on itself: 0 stops a playing cine, 1 plays
// and stops it where no measurement lies under the pointer. Any other leaves it to the base.
constexpr int kDoubleClickStopsCine = 0;
constexpr int kDoubleClickTogglesCine = 1;

// The touch panel starts cine as its forward button does.
void StartCineFromTouchPanel(CTouchModeCineTabDlg& page)
{
    page.SyncFromActiveView();
    const HWND window = page.GetSafeHwnd();
    if (window == nullptr)
        return;
    const HWND forward = ::GetDlgItem(window, CTouchModeCineTabDlg::kForwardId);
    ::SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(MAKELONG(CTouchModeCineTabDlg::kForwardId, BN_CLICKED)),
                   reinterpret_cast<LPARAM>(forward));
}

}

void CImageView::OnLButtonDblClk(UINT flags, POINT point)
{
    if (CQuenryApp::HasOpenStudies(true) && GetSafeHwnd() != nullptr && GetCurrentImage()) {
        const int choice = Settings::GetLeftDoubleButton();
        auto* touchFrame = dynamic_cast<CTouchModeFrameWnd*>(GetFrame());
        CTouchModeGenericDlg* panel = touchFrame != nullptr ? touchFrame->GetPanel() : nullptr;
        if (panel != nullptr) {
            if (IsCinePlaying()) {
                touchFrame->StopCineForPanel();
                return;
            }
            CTouchModeCineTabDlg* cinePage = panel->GetCinePage();
            const bool onCinePage =
                cinePage != nullptr && panel->GetSelectedPage() == static_cast<CSetupPage*>(cinePage);
            if (cinePage != nullptr && (onCinePage || (choice == kDoubleClickTogglesCine && GetFrameCount() > 1))) {
                StartCineFromTouchPanel(*cinePage);
                return;
            }
        }
        if (choice == kDoubleClickStopsCine && IsCinePlaying()) {
            StopCine(true);
            return;
        }
        if (choice == kDoubleClickTogglesCine &&
            views::GetMeasurementServices().GetMeasurementCursor(*this) == nullptr) {
            if (IsCinePlaying())
                StopCine(true);
            else
                PlayCineForward(false);
            return;
        }
    }
    CBaseView::OnLButtonDblClk(flags, point);
}
