#include "toolspanel/base/CSubDialogCmdUI.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/mfc/core/CWnd.h"

void CSubDialogCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    if (m_pMenu != nullptr) {
        if (m_pSubMenu == nullptr)
            CMenuCmdUI::Enable(on);
        return;
    }
    if (m_pOther == nullptr || (m_pOther->IsWindowEnabled() != FALSE) == (on != FALSE))
        return;
    ChangeEnabled(*m_pOther, on);
}

void CSubDialogCmdUI::ChangeEnabled(CWnd& control, BOOL on)
{
    if (on == FALSE && ::GetFocus() == control.GetSafeHwnd()) {
        if (CWnd* parent = control.GetParent())
            parent->SendMessage(WM_NEXTDLGCTL, 0, FALSE);
    }
    control.EnableWindow(on);
}

void CSubDialogCmdUI::SetCheck(int check)
{
    if (m_pMenu != nullptr) {
        CMenuCmdUI::SetCheck(check);
        return;
    }
    // Only buttons have a check state.
    if (m_pOther != nullptr && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) != 0)
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

void CSubDialogCmdUI::SetRadio(BOOL on)
{
    if (m_pMenu != nullptr)
        CMenuCmdUI::SetRadio(on);
    else
        SetCheck(on != FALSE ? 1 : 0);
}

void CSubDialogCmdUI::SetText(LPCWSTR text)
{
    if (m_pMenu != nullptr)
        CMenuCmdUI::SetText(text);
    else
        CCmdUI::SetText(text); // NOLINT(bugprone-parent-virtual-call): a window's text, not a menu item's
}
