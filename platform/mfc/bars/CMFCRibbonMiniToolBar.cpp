/*
 * Wraps one panel bar in a pop-up window sized to fit it. SetCommands comes first, because the
 * size, the default parent and the command target all come from the elements given there. Show
 * works out the corner and calls Create, during which OnCreate makes the panel bar;
 * ShowWithContextMenu then opens a menu beside the toolbar. The object must come from new: failed
 * calls on a toolbar without a window delete it, so a caller must not use its pointer after FALSE.
 */
#include "platform/mfc/bars/CMFCRibbonMiniToolBar.h"

#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"

#include <algorithm>

const CRuntimeClass CMFCRibbonMiniToolBar::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonMiniToolBar, CMFCPopupMenu>("CMFCRibbonMiniToolBar");

namespace {

// The control id of the panel bar inside the toolbar.
constexpr UINT kPanelBarId = 1;


}

const MessageMap* CMFCRibbonMiniToolBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CMFCRibbonMiniToolBar::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CMFCRibbonMiniToolBar::OnDestroy>(),
        MessageEntry<WM_IDLEUPDATECMDUI, &CMFCRibbonMiniToolBar::OnIdleUpdateCmdUI>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CMFCRibbonMiniToolBar::OnBorderMouse>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CMFCRibbonMiniToolBar::OnBorderMouse>(),
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CMFCRibbonMiniToolBar::OnBorderMouse>(),
        WindowMessageEntry<WM_LBUTTONUP, &CMFCRibbonMiniToolBar::OnBorderMouse>(),
        WindowMessageEntry<WM_RBUTTONDOWN, &CMFCRibbonMiniToolBar::OnBorderMouse>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CMFCRibbonMiniToolBar::OnBorderWheel>(),
    };
    // Messages without an entry go on to the popup menu's map; the mouse messages listed above are
    // answered here instead.
    static constexpr MessageMap map{&CMFCPopupMenu::GetThisMessageMap, entries};
    return &map;
}

CMFCRibbonMiniToolBar::CMFCRibbonMiniToolBar() = default;

CMFCRibbonMiniToolBar::~CMFCRibbonMiniToolBar() = default;

// The toolbar window is not resized here. Elements set after Create must fit the size it already
// has, or the panel bar leaves them without a rectangle.
void CMFCRibbonMiniToolBar::SetCommands(CMFCRibbonBar* ribbonBar, const std::vector<CMFCRibbonBaseElement*>& elements)
{
    m_wndPanelBar.SetElements(ribbonBar, elements);
}

// Works before any window exists. A panel of 120 by 28 with a scaled border of 2 gives 124 by 32.
CSize CMFCRibbonMiniToolBar::CalcSize()
{
    const int border = CMFCToolBarMenuButton::Scaled(kBorder);
    const CSize panel = m_wndPanelBar.CalcSize();
    return CSize{panel.cx + 2 * border, panel.cy + 2 * border};
}

BOOL CMFCRibbonMiniToolBar::Create(CWnd* parent, int x, int y, HMENU, BOOL, BOOL)
{
    if (parent == nullptr)
        parent = m_wndPanelBar.GetRibbonBar();
    // A toolbar that already has a window also answers FALSE but is not deleted, since that window
    // still uses it.
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr || m_hWnd != nullptr) {
        if (m_hWnd == nullptr)
            delete this;
        return FALSE;
    }
    const CSize size = CalcSize();
    CRect rect{x, y, x + size.cx, y + size.cy};
    const CRect work = GetWorkAreaNear(CPoint{x, y});
    // Moves left and up first, then right and down, so a toolbar larger than the work area keeps
    // its top-left corner in view. With a work area ending at 1920, x = 1900 and a width of 124,
    // the shift is 1920 - 2024 = -104 and the left edge lands at 1796.
    rect.OffsetRect(std::min<LONG>(0, work.right - rect.right), std::min<LONG>(0, work.bottom - rect.bottom));
    rect.OffsetRect(std::max<LONG>(0, work.left - rect.left), std::max<LONG>(0, work.top - rect.top));
    // The panel bar is made while the window is created (OnCreate), so that what the program
    // sets around the creation (the tooltips' look, say) reaches it.
    if (!CMiniFrameWnd::Create(nullptr, L"", 0, rect, parent, 0)) {
        // The object must be freed once: destroying a remaining window takes the object with it,
        // and without a window it is deleted directly.
        if (m_hWnd != nullptr)
            DestroyWindow();
        else
            delete this;
        return FALSE;
    }
    // The window layer makes the top-level window above `parent` the owner of a pop-up; the
    // class library's owner is `parent` itself (the hidden bar the elements came from).
    SetOwner(parent);
    const int border = CMFCToolBarMenuButton::Scaled(kBorder);
    MoveWindow(rect, FALSE);
    m_wndPanelBar.MoveWindow(border, border, rect.Width() - 2 * border, rect.Height() - 2 * border, FALSE);
    // Command states are brought up to date before the window is shown, so the first painting has
    // them.
    m_wndPanelBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

int CMFCRibbonMiniToolBar::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    // Returning -1 makes the window creation fail, which Create then handles.
    if (!m_wndPanelBar.Create(this, WS_CHILD | WS_VISIBLE, kPanelBarId))
        return -1;
    return 0;
}

void CMFCRibbonMiniToolBar::OnDestroy()
{
    // The slot is cleared just when it still names this toolbar, so another toolbar registered
    // there is left alone.
    if (CContextMenuManager* manager = AfxGetContextMenuManager();
        manager != nullptr && manager->GetCurrentMiniToolBar() == this)
        manager->SetCurrentMiniToolBar(nullptr);
    CMFCPopupMenu::OnDestroy();
}

BOOL CMFCRibbonMiniToolBar::Show(int x, int y)
{
    const CSize size = CalcSize();
    // For a point at y = 500, a height of 32 and a gap of 15, the top is 453 and the lower edge
    // 485. Near the top of the screen Create moves the toolbar down, and it may then cover the
    // point.
    return Create(nullptr, x, y - size.cy - CMFCToolBarMenuButton::Scaled(kMenuGap));
}

BOOL CMFCRibbonMiniToolBar::ShowWithContextMenu(int x, int y, HMENU menu, CWnd* owner)
{
    CContextMenuManager* manager = AfxGetContextMenuManager();
    if (manager == nullptr || menu == nullptr || owner == nullptr) {
        if (m_hWnd == nullptr)
            delete this;
        return FALSE;
    }
    // One mini toolbar at a time: an earlier one still open goes.
    if (CMFCRibbonMiniToolBar* earlier = manager->GetCurrentMiniToolBar(); earlier != nullptr && earlier != this)
        earlier->DestroyWindow();
    if (!Show(x, y))
        return FALSE;
    // The toolbar deletes itself with its window, which may happen while the menu is shown. From
    // ShowPopupMenu on, this handle is used and no member is touched.
    const HWND self = m_hWnd;
    // Set before the menu opens, so the manager already knows this toolbar while ShowPopupMenu
    // runs.
    manager->SetCurrentMiniToolBar(this);
    m_bContextMenuMode = TRUE;
    if (!manager->ShowPopupMenu(menu, x, y, owner)) {
        // Without its menu the toolbar does not stay.
        if (::IsWindow(self))
            ::DestroyWindow(self);
        return FALSE;
    }
    return ::IsWindow(self) ? TRUE : FALSE;
}

void CMFCRibbonMiniToolBar::EnterFloatingMode()
{
    // The two flags exclude each other here; an override that skips the base leaves IsFloating
    // unchanged.
    m_bContextMenuMode = FALSE;
    m_bFloating = TRUE;
}

LRESULT CMFCRibbonMiniToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    if (m_wndPanelBar.GetSafeHwnd() != nullptr)
        m_wndPanelBar.SendMessage(WM_IDLEUPDATECMDUI, wParam, lParam);
    return 0;
}

void CMFCRibbonMiniToolBar::OnBorderMouse(UINT, CPoint)
{
    Default();
}

BOOL CMFCRibbonMiniToolBar::OnBorderWheel(UINT, short, CPoint)
{
    return FALSE;
}
