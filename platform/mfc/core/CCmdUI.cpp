#include "platform/mfc/core/CCmdUI.h"

#include "platform/mfc/core/CCmdTarget.h"
#include "platform/mfc/core/CWnd.h"

void CCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    if (m_pOther == nullptr)
        return;
    // Disabling the focus window would leave the keyboard nowhere: pass the focus on first.
    if (!on && ::GetFocus() == m_pOther->GetSafeHwnd()) {
        if (CWnd* parent = m_pOther->GetParent())
            ::SetFocus(parent->GetSafeHwnd());
    }
    m_pOther->EnableWindow(on);
}

void CCmdUI::SetCheck(int)
{
    // Plain windows have no check state; buttons and bar items derive their own answer.
}

void CCmdUI::SetRadio(BOOL on)
{
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(LPCWSTR text)
{
    if (m_pOther != nullptr && text != nullptr)
        m_pOther->SetWindowText(text);
}

void CCmdUI::ContinueRouting()
{
    m_bContinueRouting = TRUE;
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // Separators and items without a command have nothing to update.
    if (target == nullptr || m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;
    m_bEnableChanged = FALSE;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // An item whose handlers left its enabled state alone is enabled exactly when a command
    // handler exists.
    if (disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}

bool platform::messagemap::UpdateAnswered(CCmdUI* commandUI)
{
    const bool answered = commandUI->m_bContinueRouting == FALSE;
    commandUI->m_bContinueRouting = FALSE;
    return answered;
}
