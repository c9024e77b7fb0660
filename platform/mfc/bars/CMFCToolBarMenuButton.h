#pragma once
// A button that opens a popup menu: an item of a popup menu (with a sub-menu or a command), a
// top-level item of the menu bar, or a drop-down button on a toolbar. Its sub-menu is kept as a
// list of copied buttons (made from a menu handle by CreateFromMenu and turned back into a menu
// by CreateMenu), so that classes derived from it copy into popups unchanged.
//
// Drawn inside a popup as a menu item: the check or radio mark (or the checked image) in the
// image column, the image, the text, the shortcut text after a tab right-aligned, the sub-menu
// arrow; greyed when disabled, bold when it is the default item.
#include "platform/mfc/bars/CMFCToolBarButton.h"

#include <memory>
#include <string>
#include <vector>

class CMFCPopupMenu;

class CMFCToolBarMenuButton : public CMFCToolBarButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCToolBarMenuButton();
    // A button of `command` whose sub-menu is a copy of `menu` (null: none).
    CMFCToolBarMenuButton(UINT command, HMENU menu, int image, LPCWSTR text = nullptr, BOOL userImage = FALSE);
    CMFCToolBarMenuButton(const CMFCToolBarMenuButton&) = delete;
    CMFCToolBarMenuButton& operator=(const CMFCToolBarMenuButton&) = delete;
    ~CMFCToolBarMenuButton() override;

    // --- Slots of CMFCToolBarButton ---------------------------------------------------------------

    // Copies the button and its sub-menu items (a plain button source copies as a plain button).
    // A sub-menu item whose class cannot be created throws std::invalid_argument; the button
    // then keeps its own items.
    void CopyFrom(const CMFCToolBarButton& source) override;
    CSize OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal) override;
    void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                BOOL grayDisabledButtons = TRUE) override;
    // Opens the popup (below the button on a horizontal bar, to its right on a vertical bar and
    // inside a popup). Inside a popup the button becomes the highlighted item and, with `delay`,
    // its popup opens after the menu show delay (a timer of the bar); on a toolbar a split
    // button opens only when the press was on its arrow part.
    // TRUE when the click was the button's (the bar sends no command).
    BOOL OnClick(CWnd* window, BOOL delay = TRUE) override;
    void OnChangeParentWnd(CWnd* parent) override;
    BOOL IsDroppedDown() const override { return m_pPopupMenu != nullptr ? TRUE : FALSE; }

    // --- Slots of its own, in this order -------------------------------------------------------------

    // Marks the item as the checked one of a radio group (drawn with the radio mark).
    virtual void SetRadio();
    // The sub-menu becomes copies of the items of `menu` (nested popups made of menu buttons).
    virtual void CreateFromMenu(HMENU menu);
    // A new popup menu handle made of the sub-menu items; the caller destroys it. Null when
    // the button has no sub-menu items.
    [[nodiscard]] virtual HMENU CreateMenu() const;
    // A new popup object for this button's popup (the caller shows it; it deletes itself).
    virtual CMFCPopupMenu* CreatePopupMenu();
    // Whether the popup opens although the button has no sub-menu items.
    virtual BOOL IsEmptyMenuAllowed() const { return FALSE; }
    // Whether, while its popup is open, the bar keeps to it (does not switch to the popups of
    // neighbouring buttons on hover).
    virtual BOOL IsExclusive() const { return FALSE; }
    // Opens the popup now; FALSE when nothing was shown.
    virtual BOOL OpenPopupMenu(CWnd* window = nullptr);

    // --- Members ---------------------------------------------------------------------------------------

    CMFCPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    const std::vector<std::unique_ptr<CMFCToolBarButton>>& GetCommands() const { return m_listCommands; }
    // Takes over `button` as the last sub-menu item.
    void AddSubItem(std::unique_ptr<CMFCToolBarButton> button);
    void RemoveAllSubItems() { m_listCommands.clear(); }
    BOOL HasSubMenu() const { return !m_listCommands.empty() ? TRUE : FALSE; }
    BOOL IsRadio() const { return m_bIsRadio; }
    BOOL IsDefault() const { return m_bDefault; }
    void SetDefault(BOOL isDefault) { m_bDefault = isDefault; }
    void SetMenuOnly(BOOL menuOnly) { m_bMenuOnly = menuOnly; }
    // The part of a split toolbar button that opens the popup (client coordinates of the bar);
    // empty when the whole button opens it.
    const CRect& GetArrowRect() const { return m_rectArrow; }
    // The text before the tab, and the shortcut text after it.
    std::wstring GetItemText() const;
    std::wstring GetShortcutText() const;

    // Called by the popup when it goes.
    void OnPopupClosed(const CMFCPopupMenu* popup);

    // The image a checked item without an image shows in place of the check mark, taken from
    // the menu item it was copied from (null: none). The class library's menu dot draws as the
    // radio mark. The bitmap stays its owner's.
    void SetCheckedBitmap(HBITMAP bitmap) { m_hbmpChecked = bitmap; }
    HBITMAP GetCheckedBitmap() const { return m_hbmpChecked; }
    // The image drawn for a checked item that has no image and no checked image of its own
    // (null: the check mark).
    static void SetCheckedImage(HBITMAP bitmap) { s_checkedImage = bitmap; }

    BOOL m_bDrawDownArrow = FALSE;   // the drop-down arrow is drawn
    BOOL m_bMenuMode = FALSE;        // the button is a menu item
    BOOL m_bMenuOnly = FALSE;        // a split toolbar button whose whole face opens the popup

    // The deepest sub-menu copied from a menu handle, and the most items taken from one menu.
    static constexpr int kMaxMenuDepth = 16;
    static constexpr int kMaxMenuItems = 4096;
    // A size given at scale 1, at the interface scale (a positive size stays at least 1), the rule
    // the visual manager sizes bars by.
    static int Scaled(int base);
    // The text of the item at `position` of `menu`, mnemonic marks and shortcut included; empty
    // when it has none.
    static std::wstring MenuItemText(HMENU menu, int position);
    // Whether `window` is a bar outside popups that lays its buttons out in a column: one docked
    // at a side edge. A floating bar lies in rows, whichever edge it was docked at before.
    static BOOL IsVerticalBar(const CWnd* window);

    // Width of the arrow part of a toolbar drop-down button at scale 1.
    static constexpr int kArrowWidth = 12;

protected:
    void CopyMenuItems(HMENU menu, int depth);
    // Whether a popup opened from `window` stands beside the button rather than below it: inside
    // a popup and on a vertical bar.
    static BOOL OpensBeside(CWnd* window);

    std::vector<std::unique_ptr<CMFCToolBarButton>> m_listCommands;
    CMFCPopupMenu* m_pPopupMenu = nullptr;   // the open popup (it deletes itself)
    BOOL m_bIsRadio = FALSE;
    BOOL m_bDefault = FALSE;
    BOOL m_bClickedOnMenu = FALSE;
    CRect m_rectArrow;
    HBITMAP m_hbmpChecked = nullptr;

    static inline HBITMAP s_checkedImage = nullptr;

    friend class CMFCPopupMenu;
    friend class CMFCPopupMenuBar;
};
