#pragma once
// The context-menu manager: shows popup menus at a screen point for an owner, as objects of the
// popup class the program chose (ReplaceableClass::ContextMenuPopup, else CMFCPopupMenu).
// The application makes one (CWinAppEx::InitContextMenuManager).
//
// A mini toolbar may be shown with a context menu: it is made the manager's current mini
// toolbar, and the next menu the manager shows while the toolbar waits for its menu is
// connected to it (the toolbar closes with the menu, unless the user clicks into the toolbar).
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CRect.h"

class CWnd;
class CMFCPopupMenu;
class CMFCRibbonMiniToolBar;

class CContextMenuManager : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CContextMenuManager();
    ~CContextMenuManager() override;

    // Shows the menu and returns at once, the popup still open: it runs on with the thread's
    // messages, and the command chosen in it goes to `owner` (`ownMessage`) or to its frame once
    // it has closed. FALSE when nothing was shown (an empty menu, no owner, a popup class that
    // cannot be made, or another popup chain of the thread open). `autoDestroy` is accepted for
    // the callers' sake and changes nothing: the popup copies the menu's items when it opens,
    // and the menu stays the caller's to destroy (it may do so as soon as this returns).
    virtual BOOL ShowPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL ownMessage = FALSE,
                               BOOL autoDestroy = TRUE, BOOL rightAlign = FALSE);
    // Shows the menu and answers the chosen command instead of sending it; 0 when cancelled or
    // when nothing was shown. While another popup chain of the thread is open nothing is shown
    // (the mini toolbar waiting for this menu is no chain). A non-empty `exclude` (screen
    // coordinates, usually the control the menu drops from) is kept uncovered where the menu
    // must move to stay on the monitor.
    virtual UINT TrackPopupMenu(HMENU menu, int x, int y, CWnd* owner, BOOL rightAlign = FALSE,
                                const CRect& exclude = CRect());

    // The mini toolbar shown with the next context menu (it enters its context-menu mode
    // unless it is floating); null clears it. A toolbar that goes away stops being current by
    // itself.
    void SetCurrentMiniToolBar(CMFCRibbonMiniToolBar* toolBar);
    // Null when none is current or its window is gone.
    CMFCRibbonMiniToolBar* GetCurrentMiniToolBar() const;

protected:
    // A new object of the popup class; null when it cannot be made.
    virtual CMFCPopupMenu* CreatePopupMenu() const;
    // Connects a popup about to be shown to the current mini toolbar while that toolbar waits
    // for its menu.
    void ConnectToCurrentMiniToolBar(CMFCPopupMenu* popup) const;

    CMFCRibbonMiniToolBar* m_pCurrentMiniToolBar = nullptr;
    HWND m_hwndCurrentMiniToolBar = nullptr;   // Tells whether the toolbar is still there.
};

// The application's manager; null until one was made.
CContextMenuManager* AfxGetContextMenuManager();

// TrackPopupMenu through the application's manager, or through a plain manager of the call's
// own when the application has none (a host without an application object).
UINT TrackPopupMenuOfApplication(HMENU menu, int x, int y, CWnd* owner, BOOL rightAlign = FALSE,
                                 const CRect& exclude = CRect());
