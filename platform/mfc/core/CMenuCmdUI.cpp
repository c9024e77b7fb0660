#include "platform/mfc/core/CMenuCmdUI.h"

#include "platform/mfc/core/CCmdTarget.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMenu.h"

void CMenuCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    if (m_pMenu == nullptr)
        return;
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

void CMenuCmdUI::SetCheck(int check)
{
    if (m_pMenu != nullptr)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check != 0 ? MF_CHECKED : MF_UNCHECKED));
}

void CMenuCmdUI::SetRadio(BOOL on)
{
    SetCheck(on ? 1 : 0);
    if (m_pMenu == nullptr)
        return;
    // The item becomes a radio item whether chosen or not, keeping the rest of its type.
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    if (m_pMenu->GetMenuItemInfo(m_nIndex, &info, TRUE)) {
        info.fType |= MFT_RADIOCHECK;
        m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
    }
    if (!on)
        return;
    if (const HBITMAP dot = GetGlobalData().GetMenuDotBitmap(); dot != nullptr)
        ::SetMenuItemBitmaps(m_pMenu->GetSafeHmenu(), m_nIndex, MF_BYPOSITION, nullptr, dot);
}

void CMenuCmdUI::SetText(LPCWSTR text)
{
    if (m_pMenu == nullptr || text == nullptr)
        return;
    // The item keeps its states and its submenu; only the text changes.
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<LPWSTR>(text);
    m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
}

void platform::UpdateMenuItems(CCmdTarget* target, CMenu* popup, BOOL autoEnable)
{
    if (target == nullptr || popup == nullptr)
        return;
    CMenuCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = popup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const UINT id = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (id == 0)
            continue;   // a separator
        if (id == static_cast<UINT>(-1)) {
            // A submenu item is asked by its submenu's first command, and never greyed here.
            state.m_pSubMenu = popup->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (state.m_pSubMenu == nullptr)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
                continue;
            state.DoUpdate(target, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            state.m_nID = id;
            state.DoUpdate(target, autoEnable && id < 0xF000);
        }
        // A handler may have taken items out: carry on with the item that followed.
        const UINT count = popup->GetMenuItemCount();
        if (count < state.m_nIndexMax)
            state.m_nIndex -= state.m_nIndexMax - count;   // wraps below 0 for the loop's step
        state.m_nIndexMax = count;
    }
}
