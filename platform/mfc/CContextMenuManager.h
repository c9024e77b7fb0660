#pragma once
// The context-menu manager: shows popup menus at a screen point for an owner, as objects of the
// popup class the program chose (ReplaceableClass::ContextMenuPopup, else CMFCPopupMenu).
// The application makes one (CWinAppEx::InitContextMenuManager).
#include "platform/mfc/CObject.h"

class CWnd;
class CMFCPopupMenu;

class CContextMenuManager : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CContextMenuManager();
    ~CContextMenuManager() override;

    // Shows the menu and sends the chosen command to `owner` (`ownMessage`) or to its frame.
    // The popup has closed when this returns; FALSE when nothing was shown (an empty menu, no
    // owner, or a popup class that cannot be made).
    virtual BOOL ShowPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL ownMessage = FALSE,
                               BOOL autoDestroy = TRUE, BOOL rightAlign = FALSE);
    // Shows the menu and answers the chosen command instead of sending it; 0 when cancelled or
    // when nothing was shown.
    virtual UINT TrackPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL rightAlign = FALSE);

protected:
    // A new object of the popup class; null when it cannot be made.
    virtual CMFCPopupMenu* CreatePopupMenu() const;
};

// The application's manager; null until one was made.
CContextMenuManager* AfxGetContextMenuManager();
