#include "platform/mfc/bars/CMFCPopupMenu.h"

#include "platform/base/SystemInfo.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/controls/PopupMenuLoop.h"
#include "platform/display/Monitors.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCRibbonMiniToolBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

const CRuntimeClass CMFCPopupMenu::kRuntimeClass = CreatableRuntimeClassFor<CMFCPopupMenu, CMiniFrameWnd>("CMFCPopupMenu");

namespace {

// The popup of the calling thread's chain that holds the keys.
thread_local CMFCPopupMenu* t_activeMenu = nullptr;

// EndMenu closes the calling thread's open chain as it ends the window layer's menu loop.
BOOL EndActivePopupChain()
{
    CMFCPopupMenu* active = t_activeMenu;
    if (active == nullptr)
        return FALSE;
    active->GetTopPopupMenu()->CloseMenu(TRUE);
    return TRUE;
}

// While a chain is open, the thread's sent messages are watched for its owners going modal.
thread_local HHOOK t_modalWatch = nullptr;

// The top-level window `window` lies in (itself when it is one).
HWND TopLevelOf(HWND window)
{
    for (int depth = 0; window != nullptr && depth < 64; ++depth) {
        if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) == 0)
            return window;
        const HWND parent = ::GetParent(window);
        if (parent == nullptr)
            return window;
        window = parent;
    }
    return window;
}

// Whether `window` is the top-level window of `from` or one that owns it, directly or through
// its owners.
bool StandsOver(HWND window, HWND from)
{
    HWND current = TopLevelOf(from);
    for (int depth = 0; current != nullptr && depth < 64; ++depth) {
        if (current == window)
            return true;
        current = ::GetWindow(current, GW_OWNER);
    }
    return false;
}

// Whether disabling `window` puts the chain of `active` under a modal state: it is one of the
// chain's popups, a window above the first popup, or the window above its message window or
// the frame told of it. A control of the frame going grey is none of these.
bool HoldsChain(CMFCPopupMenu* active, HWND window)
{
    CMFCPopupMenu* top = active;
    for (CMFCPopupMenu* popup = active; popup != nullptr; popup = popup->GetParentPopupMenu()) {
        if (popup->GetSafeHwnd() == window)
            return true;
        top = popup;
    }
    if (StandsOver(window, top->GetSafeHwnd()))
        return true;
    if (CWnd* messageWindow = top->GetMessageWnd(); messageWindow != nullptr && StandsOver(window, messageWindow->GetSafeHwnd()))
        return true;
    CFrameWnd* frame = top->GetParentFrameOfOwner();
    return frame != nullptr && StandsOver(window, frame->GetSafeHwnd());
}

// Every modal run (a dialog, a message box, a common dialog, a frame's modal state) disables
// the windows it makes wait, and disabling a window sends it WM_CANCELMODE first: the open chain
// closes there, whichever path started the run, and no command is sent.
LRESULT WatchForModalState(int code, WPARAM wParam, LPARAM lParam)
{
    // The other hooks see the message first; the chain's closing may take this hook away.
    const LRESULT next = CallNextHookEx(t_modalWatch, code, wParam, lParam);
    if (code != HC_ACTION)
        return next;
    const auto* seen = reinterpret_cast<const CWPSTRUCT*>(lParam);
    const bool disabling = seen->message == WM_CANCELMODE || (seen->message == WM_ENABLE && seen->wParam == FALSE);
    CMFCPopupMenu* active = t_activeMenu;
    if (disabling && active != nullptr && HoldsChain(active, seen->hwnd))
        active->CloseMenu(TRUE);
    return next;
}

void StartModalWatch()
{
    if (t_modalWatch == nullptr)
        t_modalWatch = SetWindowsHookExW(WH_CALLWNDPROC, &WatchForModalState, nullptr, GetCurrentThreadId());
}

void StopModalWatch()
{
    if (t_modalWatch != nullptr)
        UnhookWindowsHookEx(t_modalWatch);
    t_modalWatch = nullptr;
}

// The popup bar the pointer was over last, told when the pointer leaves it.
thread_local HWND t_pointerBar = nullptr;

// The room the popup's border takes on each side, and the height of a scroll button.
constexpr int kPopupBorder = 2;
constexpr int kScrollButtonHeight = 12;

// The docking frames hear of popups opening and closing.
BOOL TellShown(CFrameWnd* frame, CMFCPopupMenu* popup)
{
    if (auto* plain = dynamic_cast<CFrameWndEx*>(frame))
        return plain->OnShowPopupMenu(popup);
    if (auto* mdi = dynamic_cast<CMDIFrameWndEx*>(frame))
        return mdi->OnShowPopupMenu(popup);
    return TRUE;
}

void TellClosed(CFrameWnd* frame, CMFCPopupMenu* popup)
{
    if (auto* plain = dynamic_cast<CFrameWndEx*>(frame))
        plain->OnClosePopupMenu(popup);
    else if (auto* mdi = dynamic_cast<CMDIFrameWndEx*>(frame))
        mdi->OnClosePopupMenu(popup);
}

LPARAM PointParameter(CPoint point)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

void TellPointerLeft(HWND bar)
{
    if (bar != nullptr && ::IsWindow(bar))
        ::SendMessageW(bar, WM_MOUSELEAVE, 0, 0);
}

// The thread's messages of a tracked chain, run until the first popup `self` is gone. Like the
// window layer's menu loop, the owner hears each time the chain waits for input (WM_ENTERIDLE
// with the popup that has the keys); it may feed it input or end it.
void RunTrackedLoop(HWND self, HWND owner)
{
    MSG message;
    while (::IsWindow(self)) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            CMFCPopupMenu* waiting = CMFCPopupMenu::GetActiveMenu();
            if (::IsWindow(owner))
                ::SendMessageW(owner, WM_ENTERIDLE, MSGF_MENU,
                               reinterpret_cast<LPARAM>(waiting != nullptr ? waiting->GetSafeHwnd() : self));
            if (!::IsWindow(self))
                break;
        }
        if (!GetMessageW(&message, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(message.wParam));
            if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu())
                active->GetTopPopupMenu()->CloseMenu(TRUE);
            break;
        }
        CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu();
        if (active != nullptr && active->PreTranslateMessage(&message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}

const MessageMap* CMFCPopupMenu::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CMFCPopupMenu::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CMFCPopupMenu::OnDestroy>(),
        WindowMessageEntry<WM_PAINT, &CMFCPopupMenu::OnPaint>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CMFCPopupMenu::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CMFCPopupMenu::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONDBLCLK, &CMFCPopupMenu::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CMFCPopupMenu::OnLButtonUp>(),
        WindowMessageEntry<WM_RBUTTONDOWN, &CMFCPopupMenu::OnLButtonDown>(),
        WindowMessageEntry<WM_ACTIVATEAPP, &CMFCPopupMenu::OnActivateApp>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CMFCPopupMenu::OnMouseWheel>(),
    };
    static constexpr MessageMap map{&CMiniFrameWnd::GetThisMessageMap, entries};
    return &map;
}

CMFCPopupMenu::CMFCPopupMenu() = default;

int CMFCPopupMenu::GetBorderWidth()
{
    return CMFCToolBarMenuButton::Scaled(kPopupBorder);
}

CRect CMFCPopupMenu::GetWorkAreaNear(CPoint point)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info))
        return info.rcWork;
    CRect area;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, static_cast<RECT*>(&area), 0);
    return area;
}

CMFCPopupMenu::CMFCPopupMenu(CMFCToolBarMenuButton* parentButton, HMENU menu) : m_hMenu(menu), m_pParentBtn(parentButton)
{
}

CMFCPopupMenu::~CMFCPopupMenu()
{
    if (t_activeMenu == this) {
        t_activeMenu = nullptr;
        StopModalWatch();
    }
}

CMFCPopupMenuBar* CMFCPopupMenu::GetMenuBar()
{
    if (m_pOwnBar == nullptr)
        m_pOwnBar = std::make_unique<CMFCPopupMenuBar>();
    return m_pOwnBar.get();
}

CMFCPopupMenu* CMFCPopupMenu::GetActiveMenu()
{
    return t_activeMenu;
}

CMFCPopupMenu* CMFCPopupMenu::GetParentPopupMenu() const
{
    if (m_pParentBtn == nullptr)
        return nullptr;
    auto* bar = dynamic_cast<CMFCPopupMenuBar*>(m_pParentBtn->GetParentWnd());
    return bar != nullptr ? bar->GetPopupMenu() : nullptr;
}

CMFCPopupMenu* CMFCPopupMenu::GetTopPopupMenu()
{
    CMFCPopupMenu* top = this;
    // The chain is short; the bound keeps a broken one from looping.
    for (int depth = 0; depth < CMFCToolBarMenuButton::kMaxMenuDepth + 1; ++depth) {
        CMFCPopupMenu* up = top->GetParentPopupMenu();
        if (up == nullptr)
            break;
        top = up;
    }
    return top;
}

CMFCToolBar* CMFCPopupMenu::GetRootBar() const
{
    CMFCPopupMenu* top = const_cast<CMFCPopupMenu*>(this)->GetTopPopupMenu();
    if (top->m_pParentBtn == nullptr)
        return nullptr;
    CWnd* bar = top->m_pParentBtn->GetParentWnd();
    return dynamic_cast<CMFCPopupMenuBar*>(bar) == nullptr ? dynamic_cast<CMFCToolBar*>(bar) : nullptr;
}

CMFCPopupMenu* CMFCPopupMenu::GetActiveSubMenu() const
{
    CMFCPopupMenuBar* bar = const_cast<CMFCPopupMenu*>(this)->GetMenuBar();
    for (const auto& button : bar->GetAllButtons())
        if (auto* item = dynamic_cast<CMFCToolBarMenuButton*>(button.get()); item != nullptr && item->GetPopupMenu() != nullptr)
            return item->GetPopupMenu();
    return nullptr;
}

CWnd* CMFCPopupMenu::GetMessageWnd() const
{
    // The object is asked for through its window: the program may delete it while the menu is
    // open. A temporary object the caller passed is made again for the window when idle
    // processing has freed it.
    if (m_pMessageWnd == nullptr || !::IsWindow(m_hwndMessage))
        return nullptr;
    CWnd* attached = CWnd::FromHandlePermanent(m_hwndMessage);
    if (attached == nullptr)
        return CWnd::FromHandle(m_hwndMessage);
    return attached == m_pMessageWnd ? m_pMessageWnd : nullptr;
}

CWnd* CMFCPopupMenu::GetPromptWnd() const
{
    // The prompts belong on the status bar of the owner's frame: a view or a pane that owns the
    // menu has none of its own.
    CWnd* owner = GetMessageWnd();
    if (owner == nullptr || owner->IsFrameWnd())
        return owner;
    CFrameWnd* frame = owner->GetTopLevelFrame();
    return frame != nullptr ? frame : owner;
}

CFrameWnd* CMFCPopupMenu::GetParentFrameOfOwner() const
{
    if (CWnd* messageWindow = GetMessageWnd()) {
        if (messageWindow->IsFrameWnd())
            return static_cast<CFrameWnd*>(messageWindow)->GetTopLevelFrame() != nullptr
                       ? static_cast<CFrameWnd*>(messageWindow)->GetTopLevelFrame()
                       : static_cast<CFrameWnd*>(messageWindow);
        if (CFrameWnd* frame = messageWindow->GetTopLevelFrame())
            return frame;
    }
    CWnd* main = AfxGetMainWnd();
    return main != nullptr && main->IsFrameWnd() ? static_cast<CFrameWnd*>(main) : nullptr;
}

BOOL CMFCPopupMenu::InitMenuBar()
{
    CMFCPopupMenuBar* bar = GetMenuBar();
    if (m_hMenu != nullptr) {
        if (!bar->ImportFromMenu(m_hMenu))
            return FALSE;
    } else if (m_pParentBtn != nullptr && bar->GetCount() == 0) {
        // A bar the popup filled itself before it was shown (from a menu of the button's own,
        // say) keeps its items; an empty one takes the button's.
        for (const auto& item : m_pParentBtn->GetCommands()) {
            if (item->IsSeparator())
                bar->InsertSeparator();
            else
                bar->InsertButton(*item);
        }
    }
    // A tracked menu's command goes back to its caller, not to a handler: only a frame owner
    // greys the items it has no handler for, as it does for a menu handle it is shown; another
    // owner (a pane with its own menu) keeps the items as the menu has them. An untracked menu
    // asks the window its commands go to, frame or not (a toolbar's drop-down in a pane or a
    // dialog), whose handlers enable its items.
    CWnd* owner = GetMessageWnd();
    auto* frame = dynamic_cast<CFrameWnd*>(owner);
    if (frame != nullptr)
        bar->OnUpdateCmdUI(frame, TRUE);
    else if (GetTopPopupMenu()->m_pTrackResult == nullptr)
        bar->UpdateButtonsFrom(owner != nullptr ? static_cast<CCmdTarget*>(owner) : bar->GetCommandTarget(), TRUE);
    return TRUE;
}

BOOL CMFCPopupMenu::ParentButtonOnVerticalBar(CRect& screenRect) const
{
    if (m_pParentBtn == nullptr)
        return FALSE;
    CWnd* window = m_pParentBtn->GetParentWnd();
    if (!CMFCToolBarMenuButton::IsVerticalBar(window) || window->GetSafeHwnd() == nullptr)
        return FALSE;
    screenRect = m_pParentBtn->Rect();
    window->ClientToScreen(&screenRect);
    return TRUE;
}

void CMFCPopupMenu::PostNcDestroy()
{
    if (m_pGone != nullptr)
        *m_pGone = true;
    CMiniFrameWnd::PostNcDestroy();
}

BOOL CMFCPopupMenu::Create(CWnd* parent, int x, int y, HMENU menu, BOOL, BOOL ownMessage)
{
    if (menu != nullptr)
        m_hMenu = menu;
    m_bOwnMessage = ownMessage;
    // EndMenu reaches the popups from the first one on.
    [[maybe_unused]] static const bool endMenuHandled = [] {
        platform::SetEndMenuHandler(&EndActivePopupChain);
        return true;
    }();
    if (m_pTrackResult != nullptr)
        *m_pTrackResult = 0;
    UINT* const result = m_pTrackResult;
    CMFCPopupMenu* parentPopup = GetParentPopupMenu();
    if (parentPopup != nullptr) {
        m_pMessageWnd = parentPopup->GetMessageWnd();
        m_bOwnMessage = parentPopup->m_bOwnMessage;
    } else if (m_pParentBtn != nullptr) {
        auto* bar = dynamic_cast<CMFCToolBar*>(m_pParentBtn->GetParentWnd());
        m_pMessageWnd = bar != nullptr ? bar->GetCommandTarget() : parent;
        m_bOwnMessage = TRUE;
    } else {
        m_pMessageWnd = parent;
    }
    m_hwndMessage = m_pMessageWnd != nullptr ? m_pMessageWnd->GetSafeHwnd() : nullptr;
    const bool nothingToShow =
        (m_hMenu != nullptr && (!IsMenu(m_hMenu) || GetMenuItemCount(m_hMenu) <= 0)) ||
        (m_hMenu == nullptr && m_pParentBtn != nullptr && !m_pParentBtn->HasSubMenu() &&
         !m_pParentBtn->IsEmptyMenuAllowed() && GetMenuBar()->GetCount() == 0);
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr || m_pMessageWnd == nullptr ||
        m_pMessageWnd->GetSafeHwnd() == nullptr || nothingToShow) {
        delete this;
        return FALSE;
    }
    // A failed creation may or may not have deleted the object already. The window's creation
    // makes the bar (OnCreate); an error raised there comes out here once the window is gone.
    bool gone = false;
    std::exception_ptr failure;
    m_pGone = &gone;
    m_pCreateFailure = &failure;
    const RECT start{x, y, x, y};
    const BOOL created = CMiniFrameWnd::Create(nullptr, L"", 0, start, parent, 0);
    if (!gone)
        m_pCreateFailure = nullptr;
    if (!created) {
        if (!gone) {
            m_pGone = nullptr;
            if (m_hWnd != nullptr)
                DestroyWindow();
            else
                delete this;
        }
        if (failure)
            std::rethrow_exception(failure);
        return FALSE;
    }
    m_pGone = nullptr;

    // A derived popup's own creation may have made a bar of its own, and told the frame.
    CMFCPopupMenuBar* bar = GetMenuBar();
    if (bar->GetSafeHwnd() == nullptr || m_toldFrameWindow == kFrameRefused) {
        m_toldFrameWindow = nullptr;
        DestroyWindow();
        return FALSE;
    }

    // The items fill columns up to the work area's height, or scroll within the maximum height.
    // A point on no monitor is moved onto the work area of the nearest one first.
    const CRect work = GetWorkAreaNear(CPoint{x, y});
    x = std::clamp<int>(x, work.left, std::max<int>(work.left, work.right - 1));
    y = std::clamp<int>(y, work.top, std::max<int>(work.top, work.bottom - 1));
    const int border = GetBorderWidth();
    const int scrollButton = CMFCToolBarMenuButton::Scaled(kScrollButtonHeight);
    bar->m_bScrollable = m_bScrollable || m_nMaxHeight > 0;
    bool scrolling = false;
    const CSize size = MeasureBar(work, scrolling);
    const int scrollRoom = scrolling ? scrollButton : 0;
    const int width = m_nFixedWidth >= 0 ? m_nFixedWidth : size.cx + 2 * border;
    const int height = size.cy + 2 * border + 2 * scrollRoom;

    CRect rect{x, y, x + width, y + height};
    if (m_bRightAlign)
        rect.OffsetRect(-width, 0);
    if (rect.right > work.right) {
        // A popup beside its parent popup, or beside its button on a vertical bar, opens on the
        // other side of it.
        CRect beside;
        if (parentPopup != nullptr && parentPopup->GetSafeHwnd() != nullptr) {
            parentPopup->GetWindowRect(&beside);
            rect.OffsetRect(beside.left - width - rect.left, 0);
        } else if (ParentButtonOnVerticalBar(beside)) {
            rect.OffsetRect(beside.left - width - rect.left, 0);
        } else {
            rect.OffsetRect(work.right - rect.right, 0);
        }
    }
    if (rect.bottom > work.bottom) {
        // A popup dropped down from an element opens above the element when it fits there; one
        // at a point opens upwards from it.
        if (!m_rectExclude.IsRectEmpty() && m_rectExclude.top - height >= work.top)
            rect.OffsetRect(0, m_rectExclude.top - height - rect.top);
        else if (m_pParentBtn == nullptr && y - height >= work.top)
            rect.OffsetRect(0, y - height - rect.top);
        else
            rect.OffsetRect(0, work.bottom - rect.bottom);
    }
    rect.OffsetRect(std::max<LONG>(0, work.left - rect.left), std::max<LONG>(0, work.top - rect.top));
    MoveWindow(rect, FALSE);
    bar->MoveWindow(border, border + scrollRoom, size.cx, size.cy, FALSE);
    bar->AdjustLocations();
    if (scrolling) {
        m_rectScrollUp = CRect{border, border, width - border, border + scrollButton};
        m_rectScrollDn = CRect{border, height - border - scrollButton, width - border, height - border};
    }
    m_shadowDepth = s_bMenuShadows ? CMFCVisualManager::GetInstance()->GetMenuShadowDepth() : 0;
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (m_shadowDepth > 0) {
        CRect shown;
        GetWindowRect(&shown);
        m_shadow.Show(m_hWnd, shown, m_shadowDepth);
    }

    // The popup holds the keys and the pointer before the frame hears of it.
    t_activeMenu = this;
    StartModalWatch();
    SetCapture();
    if (!TellFrameShown()) {
        m_toldFrameWindow = nullptr;
        DestroyWindow();
        return FALSE;
    }

    if (result != nullptr && parentPopup == nullptr && m_pParentBtn == nullptr) {
        // The caller waits for the choice: the thread's messages run here until the chain goes.
        const HWND self = m_hWnd;
        const HWND owner = parent->GetSafeHwnd();
        try {
            RunTrackedLoop(self, owner);
        } catch (...) {
            // An error raised in the loop (a sub-menu that could not be made, say) leaves the
            // caller and its result behind: the chain must not outlive them.
            if (::IsWindow(self) && CWnd::FromHandlePermanent(self) == this) {
                m_pTrackResult = nullptr;
                CloseMenu(TRUE);
            }
            throw;
        }
    }
    return TRUE;
}

CSize CMFCPopupMenu::MeasureBar(const CRect& work, bool& scrolling)
{
    CMFCPopupMenuBar* bar = GetMenuBar();
    const int border = GetBorderWidth();
    const int scrollButton = CMFCToolBarMenuButton::Scaled(kScrollButtonHeight);
    // The room the rows have: the whole popup (border and the bar's own edges included) keeps
    // within the work area and the maximum height.
    int room = work.Height();
    if (m_nMaxHeight > 0)
        room = std::min(room, m_nMaxHeight);
    room -= 2 * border + 2;
    bar->m_nMaxHeight = room;
    CSize size = bar->CalcFixedLayout(FALSE, TRUE);
    if (!bar->m_bScrollable && size.cx > work.Width() - 2 * border) {
        // Too many columns for the monitor: one scrolling column instead.
        bar->m_bScrollable = TRUE;
        size = bar->CalcFixedLayout(FALSE, TRUE);
    }
    scrolling = bar->m_bScrollable && bar->m_nItemsHeight > room;
    if (scrolling) {
        bar->m_nMaxHeight = room - 2 * scrollButton;
        size = bar->CalcFixedLayout(FALSE, TRUE);
    }
    return size;
}

void CMFCPopupMenu::RecalcLayout()
{
    CMFCPopupMenuBar* bar = GetMenuBar();
    if (GetSafeHwnd() == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    CRect window;
    GetWindowRect(&window);
    const CRect work = GetWorkAreaNear(window.TopLeft());
    const int border = GetBorderWidth();
    const int scrollButton = CMFCToolBarMenuButton::Scaled(kScrollButtonHeight);
    bool scrolling = false;
    const CSize size = MeasureBar(work, scrolling);
    const int scrollRoom = scrolling ? scrollButton : 0;
    const int width = m_nFixedWidth >= 0 ? m_nFixedWidth : size.cx + 2 * border;
    const int height = size.cy + 2 * border + 2 * scrollRoom;
    // The popup keeps its corner (the right one when right-aligned) and stays on the work area.
    CRect rect{window.left, window.top, window.left + width, window.top + height};
    if (m_bRightAlign)
        rect.OffsetRect(window.right - rect.right, 0);
    if (rect.bottom > work.bottom)
        rect.OffsetRect(0, std::max<LONG>(work.top - rect.top, work.bottom - rect.bottom));
    MoveWindow(rect, TRUE);
    bar->MoveWindow(border, border + scrollRoom, size.cx, size.cy, TRUE);
    bar->AdjustLocations();
    m_rectScrollUp = scrolling ? CRect{border, border, width - border, border + scrollButton} : CRect();
    m_rectScrollDn = scrolling ? CRect{border, height - border - scrollButton, width - border, height - border} : CRect();
    if (m_shadowDepth > 0) {
        CRect shown;
        GetWindowRect(&shown);
        m_shadow.Show(m_hWnd, shown, m_shadowDepth);
    }
    Invalidate();
    bar->Invalidate();
}

BOOL CMFCPopupMenu::TellFrameShown()
{
    // Once per popup: a derived popup's own creation may have told the frame already.
    if (m_pToldFrame != nullptr)
        return TRUE;
    if (m_toldFrameWindow == kFrameRefused)
        return FALSE;
    CFrameWnd* frame = GetParentFrameOfOwner();
    if (frame == nullptr)
        return TRUE;
    if (!TellShown(frame, this)) {
        // Refused: Create sees the mark and closes the popup untold of the closing.
        m_toldFrameWindow = kFrameRefused;
        return FALSE;
    }
    m_pToldFrame = frame;
    m_toldFrameWindow = frame->GetSafeHwnd();
    return TRUE;
}

int CMFCPopupMenu::OnCreate(CREATESTRUCTW* create)
{
    // A window that got here gets its WM_DESTROY, however its creation ends: the chain's two
    // notices come in pairs.
    if (const ChainHandler chainOpened = s_chainOpened.load();
        chainOpened != nullptr && GetParentPopupMenu() == nullptr)
        chainOpened(this);
    if (CMiniFrameWnd::OnCreate(create) == -1)
        return -1;
    try {
        CMFCPopupMenuBar* bar = GetMenuBar();
        if (!bar->CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                           AFX_IDW_TOOLBAR) ||
            !InitMenuBar())
            return -1;
        bar->SetOwner(GetMessageWnd());
    } catch (const std::invalid_argument&) {
        // A button class that cannot be created: the creation fails and Create raises it again.
        if (m_pCreateFailure != nullptr)
            *m_pCreateFailure = std::current_exception();
        return -1;
    }
    return 0;
}

void CMFCPopupMenu::TellFrameClosed()
{
    CFrameWnd* frame = m_pToldFrame;
    const HWND window = m_toldFrameWindow;
    m_pToldFrame = nullptr;
    m_toldFrameWindow = nullptr;
    // The frame may have gone while the menu was open.
    if (frame != nullptr && ::IsWindow(window) && CWnd::FromHandlePermanent(window) == frame)
        TellClosed(frame, this);
}

void CMFCPopupMenu::CloseMenu(BOOL wholeChain)
{
    CMFCPopupMenu* target = wholeChain ? GetTopPopupMenu() : this;
    if (target->GetSafeHwnd() != nullptr)
        target->DestroyWindow();
}

void CMFCPopupMenu::SendCommandAndClose(UINT command)
{
    CMFCPopupMenu* top = GetTopPopupMenu();
    UINT* const result = top->m_pTrackResult;
    CWnd* target = top->GetMessageWnd();
    if (target != nullptr && !top->m_bOwnMessage) {
        if (CFrameWnd* frame = top->GetParentFrameOfOwner())
            target = frame;
    }
    const HWND targetWindow = target != nullptr ? target->GetSafeHwnd() : nullptr;
    top->CloseMenu();
    if (result != nullptr) {
        *result = command;
        return;
    }
    // Posted: the command runs after the popups and the bar that chose it are gone.
    if (command != 0 && ::IsWindow(targetWindow))
        ::PostMessageW(targetWindow, WM_COMMAND, static_cast<WPARAM>(LOWORD(command)), 0);
}

void CMFCPopupMenu::OnDestroy()
{
    m_shadow.Hide();
    // The popups this one opened go first.
    for (int guard = 0; guard < CMFCToolBarMenuButton::kMaxMenuDepth + 1; ++guard) {
        CMFCPopupMenu* sub = GetActiveSubMenu();
        if (sub == nullptr || sub->GetSafeHwnd() == nullptr)
            break;
        sub->DestroyWindow();
    }
    CMFCPopupMenu* parentPopup = GetParentPopupMenu();
    if (t_pointerBar != nullptr && m_pOwnBar != nullptr && t_pointerBar == m_pOwnBar->GetSafeHwnd())
        t_pointerBar = nullptr;
    if (t_activeMenu == this) {
        t_activeMenu = parentPopup;
        if (parentPopup != nullptr && parentPopup->GetSafeHwnd() != nullptr)
            parentPopup->SetCapture();
        else if (::GetCapture() == m_hWnd)
            ReleaseCapture();
    }
    TellFrameClosed();
    if (parentPopup == nullptr) {
        // The chain is gone: the status bar shows the idle prompt again.
        if (CWnd* promptWindow = GetPromptWnd(); promptWindow != nullptr && promptWindow->GetSafeHwnd() != nullptr)
            promptWindow->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
        // The toolbar shown with the menu goes with it.
        const HWND toolBar = m_hwndConnectedToolBar;
        m_hwndConnectedToolBar = nullptr;
        if (toolBar != nullptr && ::IsWindow(toolBar))
            ::DestroyWindow(toolBar);
        if (const ChainHandler chainClosed = s_chainClosed.load(); chainClosed != nullptr)
            chainClosed(this);
    }
    if (m_pParentBtn != nullptr) {
        CMFCToolBarMenuButton* button = m_pParentBtn;
        m_pParentBtn = nullptr;
        button->OnPopupClosed(this);
    }
    if (t_activeMenu == nullptr)
        StopModalWatch();
    Default();
}

// --- Input ----------------------------------------------------------------------------------------------

BOOL CMFCPopupMenu::PreTranslateMessage(MSG* message)
{
    switch (message->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        const UINT key = static_cast<UINT>(message->wParam);
        if (key == VK_MENU || key == VK_F10) {
            CloseMenu(TRUE);
            return TRUE;
        }
        CMFCPopupMenuBar* bar = GetMenuBar();
        if (bar->GetSafeHwnd() != nullptr)
            bar->OnKey(key);
        return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CMFCPopupMenu::RouteMouse(UINT message, WPARAM wParam, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    for (CMFCPopupMenu* popup = this; popup != nullptr; popup = popup->GetParentPopupMenu()) {
        CRect window;
        popup->GetWindowRect(&window);
        if (!window.PtInRect(screen))
            continue;
        CMFCPopupMenuBar* bar = popup->GetMenuBar();
        CRect barRect;
        bar->GetWindowRect(&barRect);
        if (!barRect.PtInRect(screen)) {
            // The scroll buttons scroll by a row a press.
            CPoint inside = screen;
            popup->ScreenToClient(&inside);
            if (message == WM_LBUTTONDOWN && popup->IsScrolling()) {
                if (popup->m_rectScrollUp.PtInRect(inside))
                    bar->SetOffset(bar->GetOffset() - 1);
                else if (popup->m_rectScrollDn.PtInRect(inside))
                    bar->SetOffset(bar->GetOffset() + 1);
                popup->Invalidate();
            }
            return TRUE;
        }
        if (t_pointerBar != bar->GetSafeHwnd()) {
            TellPointerLeft(t_pointerBar);
            t_pointerBar = bar->GetSafeHwnd();
        }
        CPoint inside = screen;
        bar->ScreenToClient(&inside);
        bar->SendMessage(message, wParam, PointParameter(inside));
        return TRUE;
    }
    TellPointerLeft(t_pointerBar);
    t_pointerBar = nullptr;
    // Over the bar the chain came from, the pointer moves on to it (a menu bar tracks it).
    CMFCToolBar* root = GetRootBar();
    if (root != nullptr && root->GetSafeHwnd() != nullptr && message == WM_MOUSEMOVE) {
        CRect rootRect;
        root->GetWindowRect(&rootRect);
        if (rootRect.PtInRect(screen)) {
            CPoint inside = screen;
            root->ScreenToClient(&inside);
            root->SendMessage(message, wParam, PointParameter(inside));
        }
    }
    return FALSE;
}

void CMFCPopupMenu::OnMouseMove(UINT flags, CPoint point)
{
    RouteMouse(WM_MOUSEMOVE, flags, point);
}

void CMFCPopupMenu::OnLButtonDown(UINT flags, CPoint point)
{
    if (RouteMouse(WM_LBUTTONDOWN, flags, point))
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    const MSG* current = GetCurrentMessage();
    if (HandOverToConnectedToolBar(screen, current != nullptr ? current->message : WM_LBUTTONDOWN, flags))
        return;
    // A press outside the chain closes it; the press itself goes nowhere.
    CloseMenu(TRUE);
}

BOOL CMFCPopupMenu::HandOverToConnectedToolBar(CPoint screen, UINT message, WPARAM wParam)
{
    CMFCPopupMenu* top = GetTopPopupMenu();
    const HWND toolBar = top->m_hwndConnectedToolBar;
    if (toolBar == nullptr || !::IsWindow(toolBar))
        return FALSE;
    CRect rect;
    ::GetWindowRect(toolBar, &rect);
    if (!rect.PtInRect(screen))
        return FALSE;
    // The toolbar outlives the chain. The objects of the chain are gone after CloseMenu.
    top->m_hwndConnectedToolBar = nullptr;
    top->CloseMenu();
    if (auto* miniToolBar = dynamic_cast<CMFCRibbonMiniToolBar*>(CWnd::FromHandlePermanent(toolBar)))
        miniToolBar->EnterFloatingMode();
    if (!::IsWindow(toolBar) || (message != WM_LBUTTONDOWN && message != WM_LBUTTONDBLCLK))
        return TRUE;
    // The press goes on to the toolbar's deepest window under it, as if the menu had not been
    // there: a button pressed so is clicked when the button goes up over it.
    HWND target = toolBar;
    for (int depth = 0; depth < 16; ++depth) {
        POINT inside = screen;
        ::ScreenToClient(target, &inside);
        const HWND child = ChildWindowFromPointEx(target, inside, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
        if (child == nullptr || child == target)
            break;
        target = child;
    }
    POINT inside = screen;
    ::ScreenToClient(target, &inside);
    ::SendMessageW(target, WM_LBUTTONDOWN, wParam, PointParameter(CPoint{inside}));
    return TRUE;
}

void CMFCPopupMenu::OnLButtonUp(UINT flags, CPoint point)
{
    RouteMouse(WM_LBUTTONUP, flags, point);
}

void CMFCPopupMenu::OnActivateApp(BOOL active, DWORD)
{
    if (!active)
        CloseMenu(TRUE);
}

BOOL CMFCPopupMenu::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    CMFCPopupMenuBar* bar = GetMenuBar();
    if (bar->GetSafeHwnd() == nullptr)
        return FALSE;
    const BOOL used = static_cast<BOOL>(bar->SendMessage(WM_MOUSEWHEEL, MAKELONG(static_cast<WORD>(flags), static_cast<WORD>(delta)),
                                                         PointParameter(point)));
    Invalidate();
    return used;
}

// --- Drawing --------------------------------------------------------------------------------------------

void CMFCPopupMenu::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetGlobalData().clrBarHilite);
    CMFCVisualManager::GetInstance()->OnDrawMenuBorder(&dc, this, client);
    if (IsScrolling()) {
        CMFCPopupMenuBar* bar = GetMenuBar();
        const bool canUp = bar->GetOffset() > 0;
        const bool canDown = bar->GetVisibleRows() + bar->GetOffset() < bar->GetCount();
        CMenuImages::Draw(&dc, CMenuImages::IdArrowUp, m_rectScrollUp,
                          canUp ? CMenuImages::ImageBlack : CMenuImages::ImageGray);
        CMenuImages::Draw(&dc, CMenuImages::IdArrowDown, m_rectScrollDn,
                          canDown ? CMenuImages::ImageBlack : CMenuImages::ImageGray);
    }
}
