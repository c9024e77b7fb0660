#pragma once
// The frame's menu bar: a toolbar docked at the top of the frame that shows the top-level
// items of the frame's menu as menu buttons, each opening its popup. It is laid out stretched
// along its row, uses the regular interface font and cannot be customised. While the window
// it serves is maximised it shows the window's system buttons (minimise, close) at its right
// end and sends their commands as WM_SYSCOMMAND.
//
// Keyboard: F10, or Alt pressed and released alone, puts the bar into menu mode (the first
// item hot; Left and Right move, Down, Up and Enter open, Esc leaves); Alt with an item's
// mnemonic opens that item's popup. The frame hands the thread's key messages to
// TranslateMenuKey before its own translation, so a frame that wants a lone Alt to do nothing
// swallows the key-up in its own pre-translation first.
#include "platform/mfc/bars/CMFCToolBar.h"

class CMFCPopupMenu;
class CMFCToolBarMenuButton;
class CMFCToolBarMenuButtonsButton;

inline constexpr UINT AFX_IDW_MENUBAR = 0xE806;   // 59398
// A visible child docked at the top, with a gripper, hidden in place rather than floated.
inline constexpr DWORD AFX_DEFAULT_MENUBAR_STYLE = 0x50000000 | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE;

class CMFCMenuBar : public CMFCToolBar {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CMFCMenuBar();
    ~CMFCMenuBar() override;

    BOOL Create(CWnd* parent, DWORD style = AFX_DEFAULT_MENUBAR_STYLE, UINT id = AFX_IDW_MENUBAR) override;
    BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT, DWORD style = AFX_DEFAULT_MENUBAR_STYLE,
                  CRect borders = CRect(1, 1, 1, 1), UINT id = AFX_IDW_MENUBAR) override;

    // The buttons become one menu button per top-level item of `menu` (its text with the
    // mnemonic, its popup copied as the button's sub-menu); with `isDefault` the menu is also
    // the one the bar returns to. A null menu takes the frame's own menu (its default menu).
    // The menu stays the caller's. With `force` the bar is rebuilt even when `menu` is the one
    // shown. FALSE when there is no menu to show.
    virtual BOOL CreateFromMenu(HMENU menu, BOOL isDefault = FALSE, BOOL force = FALSE);
    HMENU GetHMenu() const { return m_hMenu; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    // The class of the top-level menu buttons (CMFCToolBarMenuButton unless set); one that is
    // not a creatable menu-button class throws std::invalid_argument when the bar is filled.
    void SetMenuButtonRTC(const CRuntimeClass* buttonClass) { m_pMenuButtonRTC = buttonClass; }
    const CRuntimeClass* GetMenuButtonRTC() const { return m_pMenuButtonRTC; }

    // The window `child` (maximised inside the frame) gets its minimise and close buttons at
    // the end of the bar; with `maximize` false they go again.
    virtual void SetMaximizeMode(BOOL maximize, CWnd* child = nullptr, BOOL recalcLayout = TRUE);
    BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
    // The size of the system buttons; the bar's row height square unless set.
    void SetSystemButtonsSize(CSize size) { m_szSystemButton = size; }

    // --- Slots of CMFCToolBar ---------------------------------------------------------------------

    // Stretched along its row while docked.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // The regular interface font.
    HFONT SelectDefaultFont(CDC* dc, BOOL horizontal = TRUE) override;
    // The menu items from the left; in maximise mode the system buttons at the right end, each
    // of the system-button size, centred across the row.
    void AdjustLocations() override;
    // A system button sends WM_SYSCOMMAND with its command to the maximised window (else the
    // frame) and counts as handled; other buttons are the toolbar's.
    BOOL OnSendCommand(const CMFCToolBarButton* button) override;
    // Leaves menu mode and closes an open popup of the bar.
    void Deactivate() override;
    // While a popup of another item is open, a new hot item opens its own popup instead.
    void OnChangeHot(int hot) override;

    // --- Keyboard ---------------------------------------------------------------------------------

    // Offered every key message of the frame's thread before translation; TRUE when it was the
    // bar's (the message is then done).
    virtual BOOL TranslateMenuKey(const MSG& message);
    // Menu mode: `index` becomes the hot item (-1: menu mode ends).
    void SetHot(int index);
    BOOL IsMenuMode() const { return m_bMenuMode; }
    // Opens the popup of item `index` (from the keyboard: with its first item highlighted);
    // FALSE when it has none to show.
    BOOL OpenPopupOf(int index, BOOL fromKeyboard = FALSE);
    // The item whose popup is open; -1 for none.
    int GetDroppedDownIndex() const;
    // From an open popup: the popup of the item left (`next` false) or right of the open one.
    BOOL OpenNeighbourPopup(BOOL next);
    // Left and Right that a top-level popup of the bar passes back: the neighbouring item's
    // popup opens.
    BOOL OnKey(UINT key) override;
    // The frame tells the bar that a popup closed. A top-level popup of the bar that closed for
    // any reason but Esc (a command chosen, a click outside) ends menu mode; after Esc the item
    // stays hot in menu mode.
    void OnPopupMenuClosed(CMFCPopupMenu* popup);

    // The menu bar of `frame` (a docking frame), or null.
    static CMFCMenuBar* FromFrame(CWnd* frame);

protected:
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    // Puts the bar's system buttons at the end, or removes them.
    void UpdateSystemButtons();
    // The next item from `from` in `step` direction that can be hot; -1 for none.
    int NextItem(int from, int step) const;
    CMFCToolBarMenuButton* MenuButton(int index) const;

    HMENU m_hMenu = nullptr;          // the caller's
    HMENU m_hDefaultMenu = nullptr;   // the caller's
    const CRuntimeClass* m_pMenuButtonRTC = nullptr;
    BOOL m_bMaximizeMode = FALSE;
    CWnd* m_pMaximizedChild = nullptr;
    CSize m_szSystemButton{0, 0};
    BOOL m_bMenuMode = FALSE;
    BOOL m_bAltAlone = FALSE;   // Alt went down and nothing else since
    int m_nSystemButtons = 0;   // the system buttons this bar added at its end
    BOOL m_bKeepMenuMode = FALSE;   // the popup closing now closes for Esc or another item
    // Where the pointer stood on the screen when the open popup opened; (-1, -1) once it moved.
    CPoint m_pointerAtPopup{-1, -1};
};
