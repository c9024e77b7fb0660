#pragma once
// The state of one user-interface item (menu item, bar button, control) asked of the command
// targets through update handlers. Derived classes stand for other kinds of item.
#include "platform/base/Types.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;             // the item's position in its menu or bar
    CMenu* m_pMenu = nullptr;      // the menu of a menu item; null otherwise
    CMenu* m_pSubMenu = nullptr;   // the popup an item opens, when it opens one
    CWnd* m_pOther = nullptr;      // the window of a bar button or control; null for menu items
    UINT m_nIndexMax = 0;
    CMenu* m_pParentMenu = nullptr;
    BOOL m_bEnableChanged = FALSE;    // a handler called Enable
    BOOL m_bContinueRouting = FALSE;  // a handler asked the next command targets too

    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    // Over a window item (m_pOther), these act on the window; menu items are served by the
    // menus, which derive their own item kind.
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);   // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(LPCWSTR text);
    // Makes the handler's caller keep routing the request to the next command targets.
    virtual void ContinueRouting();

    // Routes the update request of m_nID through `target`. When no update handler set the
    // enabled state and `disableIfNoHandler` is set, the item is enabled exactly when a command
    // handler exists. Answers whether an update handler answered.
    virtual BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};
