#include "toolspanel/base/CToolsRollUpSubDialog.h"

#include "frames/main/CMainFrame.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CWinApp.h"
#include "toolspanel/base/CSubDialogCmdUI.h"

namespace {

// The application's main window when it is the main frame and its window still exists.
CMainFrame* LiveMainFrame()
{
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return frame != nullptr && ::IsWindow(frame->GetSafeHwnd()) != FALSE ? frame : nullptr;
}

}

void CToolsRollUpSubDialog::ForwardCommand(UINT command, CWnd* control)
{
    CMainFrame* frame = LiveMainFrame();
    if (frame == nullptr)
        return;
    bool allowed = true;
    if (control != nullptr) {
        CCmdUI state;
        state.m_nID = command;
        state.m_pOther = control;
        state.DoUpdate(frame, FALSE);
        allowed = control->IsWindowEnabled() != FALSE;
    }
    if (allowed) {
        frame->SendMessage(WM_COMMAND, command, 0);
        // The keys go back to the images after every button of a tool page.
        if (IFrameView* view = frame->GetActiveView()) {
            CWnd* viewWindow = view->GetWnd();
            if (viewWindow != nullptr && ::GetFocus() != viewWindow->GetSafeHwnd())
                viewWindow->SetFocus();
        }
    }
    UpdateFromView();
}

bool CToolsRollUpSubDialog::QueryMainFrameCommandUI(UINT command, CWnd* control)
{
    CMainFrame* frame = LiveMainFrame();
    if (frame == nullptr)
        return false;
    CSubDialogCmdUI state;
    state.m_nID = command;
    state.m_pOther = control;
    return frame->OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &state, nullptr) != FALSE;
}
