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
    // (end of the popup block)
    // --- The toolbar's accessible answers (the accessibility block)
    // Child 0 is the toolbar itself; children 1 to N are the elements it shows, in order, each
    // element of a group counted on its own. A child must be given as VT_I4.
    HRESULT get_accParent(IDispatch** parent) override;
    HRESULT get_accChildCount(LONG* count) override;
    HRESULT get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT get_accState(VARIANT child, VARIANT* state) override;
    HRESULT get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT accSelect(LONG flags, VARIANT child) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT accDoDefaultAction(VARIANT child) override;
    // The elements that are children 1 to N.
    [[nodiscard]] std::vector<CMFCRibbonBaseElement*> GetAccessibleElements();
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
    // Which child `child` names: true with null for the toolbar itself, true with the element
    // for children 1 to N, false for anything else.
    [[nodiscard]] bool ElementOfChild(const VARIANT& child, CMFCRibbonBaseElement*& element);
    // The frame window that owns the toolbar (through the bar its elements came from); null
    // while it has none.
    [[nodiscard]] CWnd* GetOwnerFrame() const;
    [[nodiscard]] bool IsOwnerFrameDisabled() const;
    // (end of the accessibility members block)
};
