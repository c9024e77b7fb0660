#pragma once
// A mini toolbar: a small pop-up bar showing copies of ribbon elements in one row (its panel
// bar), sized to them. It belongs to the popup family: it is never activated and deletes
// itself when its window goes; timers and WM_CLOSE work as for any frame.
//
// Shown with a context menu, it lies above the click point and the menu below it; it is the
// context-menu manager's current mini toolbar and the menu is connected to it: the toolbar
// closes with the menu, unless the user presses into the toolbar while the menu is open, which
// closes the menu alone and puts the toolbar in its floating mode (EnterFloatingMode).
// Commands of its elements go to the frame that owns the bar the elements came from.
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCRibbonPanelMenuBar.h"

#include <vector>

class CMFCRibbonBar;
class CMFCRibbonBaseElement;

class CMFCRibbonMiniToolBar : public CMFCPopupMenu {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The room between the toolbar and the point its context menu opens at, at the standard
    // size.
    static constexpr int kMenuGap = 15;
    // The toolbar's border around its panel bar, at the standard size.
    static constexpr int kBorder = 2;

    CMFCRibbonMiniToolBar();
    ~CMFCRibbonMiniToolBar() override;

    // The toolbar shows copies of `elements` (each made by its element's own class), which
    // belong to `ribbonBar`: usually the panels of a hidden ribbon bar, which also owns the
    // toolbar's window.
    void SetCommands(CMFCRibbonBar* ribbonBar, const std::vector<CMFCRibbonBaseElement*>& elements);
    CMFCRibbonPanelMenuBar* GetPanelBar() { return &m_wndPanelBar; }
    // The toolbar window's size for the elements given: the panel bar's and the border.
    CSize CalcSize();

    // Shows the toolbar with its top-left corner at the screen point (moved into the monitor's
    // work area when it does not fit), owned by `parent` (null: the elements' bar; GetOwner
    // answers it, the window layer's owner is the top-level window above it). The menu
    // arguments are not used. FALSE when it could not be shown; the object is gone then.
    BOOL Create(CWnd* parent, int x, int y, HMENU menu = nullptr, BOOL locked = FALSE, BOOL ownMessage = FALSE) override;

    // --- Slots of its own, in this order --------------------------------------------------------------

    // Shows the toolbar alone, its lower edge kMenuGap above the screen point.
    virtual BOOL Show(int x, int y);
    // Shows the toolbar above the point and `menu` at the point through the context-menu
    // manager, the menu's commands going to `owner`'s frame. FALSE, with nothing left open,
    // when either cannot be shown (no manager, an empty menu, no window).
    virtual BOOL ShowWithContextMenu(int x, int y, HMENU menu, CWnd* owner);
    // The user pressed into the toolbar while its menu was open: the menu has closed and the
    // toolbar stays. Programs override it to change how the toolbar goes on (the base marks it
    // floating).
    virtual void EnterFloatingMode();

    // --- Members --------------------------------------------------------------------------------------

    // Waiting for, or shown with, its context menu.
    BOOL IsContextMenuMode() const { return m_bContextMenuMode; }
    void SetContextMenuMode(BOOL contextMenuMode) { m_bContextMenuMode = contextMenuMode; }
    // Stayed open after a press into it while its menu was open.
    BOOL IsFloating() const { return m_bFloating; }

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    // The toolbar's own frame takes no part in the menu handling of the popup family.
    void OnBorderMouse(UINT flags, CPoint point);
    BOOL OnBorderWheel(UINT flags, short delta, CPoint point);

    CMFCRibbonPanelMenuBar m_wndPanelBar;
    BOOL m_bContextMenuMode = FALSE;
    BOOL m_bFloating = FALSE;
};
