#pragma once
// What a right click in a view opens: a compact toolbar just above the click with the display
// switches that fit the view's kind (and the slab controls of views that show slabs), and the
// view's popup menu at the click. The object lives only while the toolbar is open; at most one
// exists in the process, and everything runs on the view's GUI thread.
#include "app/automation/CAccessibleChildWnd.h"
#include "app/notify/CNotificationTarget.h"
#include "platform/mfc/bars/CMFCRibbonMiniToolBar.h"
#include "platform/mfc/core/CMenu.h"

#include <cstdint>
#include <map>

class CBaseView;
class CMFCRibbonBar;
class CMFCRibbonPanel;
class CRibbonChoiceButton;

class CViewContextMenu : public CMFCRibbonMiniToolBar, public CNotificationTarget, public CAccessibleChildWnd {
public:
    // Builds and shows the menu of `view` for the click at the screen point; nothing while a
    // menu is open already.
    static void Open(int x, int y, unsigned menuId, CBaseView* view);
    // The menu open now, null when none.
    [[nodiscard]] static CViewContextMenu* GetCurrent();
    [[nodiscard]] CBaseView* GetView() const { return m_view; }
    [[nodiscard]] unsigned GetMenuId() const { return m_menuId; }

    CViewContextMenu(CBaseView* view, unsigned menuId);
    ~CViewContextMenu() override;
    CViewContextMenu(const CViewContextMenu&) = delete;
    CViewContextMenu& operator=(const CViewContextMenu&) = delete;

    // The toolbar with its groups; false when it cannot be made.
    bool BuildToolBar();
    // The view's popup menu, adapted to its state; false without a first submenu.
    bool BuildPopupMenu();

    // --- Toolbar, showing and the floating toolbar (the ctxmenu block)
    // (end of the ctxmenu block)
    // --- The popup menu (the popup block)
    // The item of `popup` with that command becomes a pop-up item (its text kept) opening the
    // first submenu of `menu`, which moves into the popup; false when `menu` has no items or no
    // first submenu, or the popup has no such item.
    static bool AttachSubmenu(HMENU popup, CMenu& menu, UINT command);
    // The item that stops the mouse action `code` in `view`: its command and text.
    struct StopItem {
        UINT command = 0;
        std::wstring text;
    };
    // False when the action has no stop item.
    [[nodiscard]] static bool FindStopItem(int code, CBaseView& view, StopItem& item);
    // The menu shown, null before a successful build.
    [[nodiscard]] HMENU GetPopup() const { return m_popup; }
    // (end of the popup block)
    // --- The toolbar's accessible answers (the accessibility block)
    // (end of the accessibility block)

protected:
    // --- Fields, in order
    CBaseView* m_view;
    unsigned m_menuId;
    CMFCRibbonBar* m_ribbonBar = nullptr;
    CMFCRibbonPanel* m_panel = nullptr;
    std::map<std::uint32_t, std::int32_t> m_imageIndex;
    CRibbonChoiceButton* m_referenceLineButton = nullptr;
    CMenu m_menu;
    HMENU m_popup = nullptr;
    bool m_contextMenuMode = false;
    std::uint8_t m_opacity = 255;
    bool m_wasHovered = false;
    bool m_keepOpaque = false;
    std::int32_t m_nearestDistance = 0;

    // --- Toolbar members (the ctxmenu members block)
    // (end of the ctxmenu members block)
    // --- Popup members (the popup members block)
    // (end of the popup members block)
    // --- Accessibility members (the accessibility members block)
    // (end of the accessibility members block)
};
