#include "platform/controls/PopupMenuLoop.h"

#include "platform/controls/Control.h"
#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/StockObjects.h"
#include "platform/window/InputFunctions.h"
#include "platform/resources/Accelerators.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <atomic>
#include <algorithm>
#include <cwctype>
#include <memory>
#include <vector>

namespace {

constexpr LPCWSTR kPopupClass = L"#32768";
// Hovering over an item that opens a submenu opens it after this delay.
constexpr UINT kSubMenuDelay = 400;
constexpr UINT_PTR kSubMenuTimer = 0x5C1;
// A submenu overlaps its parent's edge by this much.
constexpr int kSubMenuOverlap = 3;

// One open pop-up: the menu, its window and the items as laid out when it opened.
struct MenuLevel {
    HMENU menu = nullptr;
    HWND window = nullptr;
    std::vector<platform::MenuItemView> items;
    std::vector<RECT> itemRects;   // client coordinates
    RECT rect{};                   // screen coordinates
    int selected = -1;
};

struct LoopState {
    HWND owner = nullptr;
    UINT flags = 0;
    bool systemMenu = false;
    std::vector<std::unique_ptr<MenuLevel>> levels;
    bool ended = false;
    UINT chosen = 0;
    int hoverLevel = -1;   // the level whose selected item waits for the submenu delay
};

thread_local LoopState* runningLoop = nullptr;

bool ItemSelectable(const platform::MenuItemView& item)
{
    return (item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) == 0;
}

LRESULT PopupWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = BeginPaint(window, &paint);
        const auto* level = reinterpret_cast<const MenuLevel*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (dc != nullptr && level != nullptr) {
            const auto painter = platform::GetMenuPainter();
            const HGDIOBJ previousFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
            RECT client{};
            GetClientRect(window, &client);
            painter->DrawBackground(dc, client);
            for (std::size_t index = 0; index < level->items.size(); ++index)
                painter->DrawItem(dc, level->items[index], level->itemRects[index],
                                  static_cast<int>(index) == level->selected);
            SelectObject(dc, previousFont);
        }
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool RegisterPopupClass()
{
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.style = CS_GLOBALCLASS;
        windowClass.lpfnWndProc = PopupWindowProcedure;
        windowClass.lpszClassName = kPopupClass;
        return RegisterClassW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

// Lays the items out one below the other and answers the pop-up's size.
SIZE LayOutLevel(MenuLevel& level)
{
    const auto painter = platform::GetMenuPainter();
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previousFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const int border = painter->BorderWidth();
    int width = 0;
    std::vector<SIZE> sizes;
    for (const auto& item : level.items) {
        sizes.push_back(painter->MeasureItem(dc, item));
        width = std::max<int>(width, sizes.back().cx);
    }
    SelectObject(dc, previousFont);
    DeleteDC(dc);
    int y = border;
    level.itemRects.clear();
    for (const SIZE& size : sizes) {
        level.itemRects.push_back(RECT{border, y, border + width, y + size.cy});
        y += size.cy;
    }
    return SIZE{width + 2 * border, y + border};
}

// The monitor rectangle holding `point` (the nearest one when none does).
RECT MonitorRectAt(POINT point)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info))
        return info.rcMonitor;
    return RECT{point.x, point.y, point.x + 0x7FFF, point.y + 0x7FFF};
}

// Moves `left` so that [left, left + size) lies within [low, high) where it can.
int ClampToSpan(int left, int size, int low, int high)
{
    return std::max(low, std::min(left, high - size));
}

void RepaintLevel(MenuLevel& level)
{
    InvalidateRect(level.window, nullptr, FALSE);
    UpdateWindow(level.window);
}

class MenuLoop {
public:
    explicit MenuLoop(LoopState& state) : m_state(state) {}

    // Opens `menu` as a new level at the rectangle the caller worked out. False when the menu
    // has no items once the owner prepared it.
    bool Open(HMENU menu, int parentIndex, POINT anchor, const RECT* parentItem)
    {
        if ((m_state.flags & TPM_NONOTIFY) == 0) {
            const bool system = m_state.systemMenu && m_state.levels.empty();
            SendMessageW(m_state.owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                         MAKELONG(static_cast<WORD>(parentIndex), system ? 1 : 0));
        }
        auto level = std::make_unique<MenuLevel>();
        level->menu = menu;
        if (!platform::SnapshotMenu(menu, level->items) || level->items.empty() || !IsWindow(m_state.owner))
            return false;
        const SIZE size = LayOutLevel(*level);
        const RECT monitor = MonitorRectAt(anchor);
        int x = anchor.x;
        int y = anchor.y;
        if (parentItem == nullptr) {
            if ((m_state.flags & TPM_RIGHTALIGN) != 0)
                x -= size.cx;
            else if ((m_state.flags & TPM_CENTERALIGN) != 0)
                x -= size.cx / 2;
            if ((m_state.flags & TPM_BOTTOMALIGN) != 0)
                y -= size.cy;
            else if ((m_state.flags & TPM_VCENTERALIGN) != 0)
                y -= size.cy / 2;
            // Past the monitor's right or bottom edge the menu opens to the other side of the point.
            if (x + size.cx > monitor.right && x == anchor.x)
                x = anchor.x - size.cx;
            if (y + size.cy > monitor.bottom && y == anchor.y)
                y = anchor.y - size.cy;
        } else {
            // Beside the parent item, on its left when there is no room on the right.
            x = parentItem->right - kSubMenuOverlap;
            y = parentItem->top - LayOutBorder();
            if (x + size.cx > monitor.right)
                x = parentItem->left - size.cx + kSubMenuOverlap;
        }
        x = ClampToSpan(x, size.cx, monitor.left, monitor.right);
        y = ClampToSpan(y, size.cy, monitor.top, monitor.bottom);
        level->rect = RECT{x, y, x + size.cx, y + size.cy};
        level->window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupClass, L"",
                                        WS_POPUP, x, y, size.cx, size.cy, m_state.owner, nullptr, nullptr, nullptr);
        if (level->window == nullptr)
            return false;
        SetWindowLongPtrW(level->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(level.get()));
        SetWindowPos(level->window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        UpdateWindow(level->window);
        m_state.levels.push_back(std::move(level));
        return true;
    }

    void CloseFrom(std::size_t first)
    {
        while (m_state.levels.size() > first) {
            const HWND window = m_state.levels.back()->window;
            if ((m_state.flags & TPM_NONOTIFY) == 0 && IsWindow(m_state.owner))
                SendMessageW(m_state.owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(m_state.levels.back()->menu), 0);
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            // The first level's window holds the capture: it goes after the capture is released.
            if (m_state.levels.size() == 1) {
                m_captureWindow = window;
                ShowWindow(window, SW_HIDE);
            } else {
                DestroyWindow(window);
            }
            m_state.levels.pop_back();
        }
    }

    void Select(std::size_t levelIndex, int item)
    {
        MenuLevel& level = *m_state.levels[levelIndex];
        if (level.selected == item)
            return;
        level.selected = item;
        RepaintLevel(level);
        if ((m_state.flags & TPM_NONOTIFY) == 0 && item >= 0) {
            const auto& view = level.items[static_cast<std::size_t>(item)];
            const UINT flags = view.flags | MF_HILITE;
            SendMessageW(m_state.owner, WM_MENUSELECT,
                         MAKELONG(static_cast<WORD>(view.subMenu != nullptr ? item : static_cast<int>(view.id)),
                                  static_cast<WORD>(flags)),
                         reinterpret_cast<LPARAM>(level.menu));
        }
    }

    // Opens the submenu of the selected item of `levelIndex` (after closing deeper levels),
    // selecting its first item when `selectFirst`.
    void OpenSubMenu(std::size_t levelIndex, bool selectFirst)
    {
        MenuLevel& level = *m_state.levels[levelIndex];
        if (level.selected < 0)
            return;
        const auto& item = level.items[static_cast<std::size_t>(level.selected)];
        if (item.subMenu == nullptr || !ItemSelectable(item))
            return;
        if (m_state.levels.size() > levelIndex + 1 && m_state.levels[levelIndex + 1]->menu == item.subMenu) {
            if (selectFirst)
                Step(levelIndex + 1, 1);
            return;
        }
        CloseFrom(levelIndex + 1);
        const RECT& itemRect = level.itemRects[static_cast<std::size_t>(level.selected)];
        const RECT parent{level.rect.left, level.rect.top + itemRect.top, level.rect.right, level.rect.top + itemRect.bottom};
        if (Open(item.subMenu, level.selected, POINT{parent.right, parent.top}, &parent) && selectFirst)
            Step(m_state.levels.size() - 1, 1);
    }

    // Moves the selection of a level to the next selectable item in `direction`, wrapping round.
    void Step(std::size_t levelIndex, int direction)
    {
        MenuLevel& level = *m_state.levels[levelIndex];
        const int count = static_cast<int>(level.items.size());
        int index = level.selected;
        for (int tried = 0; tried < count; ++tried) {
            index = index < 0 ? (direction > 0 ? 0 : count - 1) : (index + direction + count) % count;
            if (ItemSelectable(level.items[static_cast<std::size_t>(index)])) {
                Select(levelIndex, index);
                return;
            }
        }
    }

    // Enter on the selected item of the deepest level, or a click on an item.
    void Activate(std::size_t levelIndex)
    {
        MenuLevel& level = *m_state.levels[levelIndex];
        if (level.selected < 0)
            return;
        const auto& item = level.items[static_cast<std::size_t>(level.selected)];
        if (!ItemSelectable(item))
            return;
        if (item.subMenu != nullptr) {
            OpenSubMenu(levelIndex, true);
            return;
        }
        m_state.chosen = item.id;
        m_state.ended = true;
    }

    // The level and item under a screen point; false outside every pop-up.
    bool HitTest(POINT screen, std::size_t& levelIndex, int& item) const
    {
        for (std::size_t index = m_state.levels.size(); index-- > 0;) {
            const MenuLevel& level = *m_state.levels[index];
            if (!platform::RectHolds(level.rect, screen))
                continue;
            levelIndex = index;
            item = -1;
            const POINT local{screen.x - level.rect.left, screen.y - level.rect.top};
            for (std::size_t position = 0; position < level.itemRects.size(); ++position) {
                if (platform::RectHolds(level.itemRects[position], local))
                    item = static_cast<int>(position);
            }
            return true;
        }
        return false;
    }

    void OnKey(const MSG& message)
    {
        const std::size_t last = m_state.levels.size() - 1;
        switch (message.wParam) {
        case VK_UP: Step(last, -1); break;
        case VK_DOWN: Step(last, 1); break;
        case VK_RIGHT: OpenSubMenu(last, true); break;
        case VK_LEFT:
            if (last > 0)
                CloseFrom(last);
            break;
        case VK_RETURN: Activate(last); break;
        case VK_ESCAPE:
            if (last > 0)
                CloseFrom(last);
            else
                m_state.ended = true;
            break;
        case VK_MENU:
        case VK_F10: m_state.ended = true; break;
        default: TranslateMessage(&message); break;
        }
    }

    // A typed character chooses the item whose mnemonic it is; with several such items it
    // moves the selection among them.
    void OnCharacter(wchar_t character)
    {
        const std::size_t last = m_state.levels.size() - 1;
        MenuLevel& level = *m_state.levels[last];
        std::vector<int> matches;
        for (std::size_t index = 0; index < level.items.size(); ++index) {
            const auto& item = level.items[index];
            if (ItemSelectable(item) && Mnemonic(item.text) == static_cast<wchar_t>(std::towlower(static_cast<wint_t>(character))))
                matches.push_back(static_cast<int>(index));
        }
        if (matches.empty())
            return;
        if (matches.size() == 1) {
            Select(last, matches.front());
            Activate(last);
            return;
        }
        const auto next = std::upper_bound(matches.begin(), matches.end(), level.selected);
        Select(last, next != matches.end() ? *next : matches.front());
    }

    void OnMouse(const MSG& message)
    {
        POINT screen = platform::PointFromLParam(message.lParam);
        ClientToScreen(message.hwnd, &screen);
        std::size_t levelIndex = 0;
        int item = -1;
        const bool inside = HitTest(screen, levelIndex, item);
        switch (message.message) {
        case WM_MOUSEMOVE:
            if (!inside || item < 0)
                break;
            if (m_state.levels[levelIndex]->selected != item) {
                Select(levelIndex, item);
                // A submenu of another item closes; one of this item opens after a delay.
                const auto& view = m_state.levels[levelIndex]->items[static_cast<std::size_t>(item)];
                if (m_state.levels.size() > levelIndex + 1 && m_state.levels[levelIndex + 1]->menu != view.subMenu)
                    CloseFrom(levelIndex + 1);
                if (view.subMenu != nullptr) {
                    m_state.hoverLevel = static_cast<int>(levelIndex);
                    SetTimer(CaptureWindow(), kSubMenuTimer, kSubMenuDelay, nullptr);
                }
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            if (!inside) {
                m_state.ended = true;
                break;
            }
            if (item >= 0) {
                Select(levelIndex, item);
                if (m_state.levels[levelIndex]->items[static_cast<std::size_t>(item)].subMenu != nullptr)
                    OpenSubMenu(levelIndex, false);
            }
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (message.message == WM_RBUTTONUP && (m_state.flags & TPM_RIGHTBUTTON) == 0)
                break;
            if (inside && item >= 0 && m_state.levels[levelIndex]->items[static_cast<std::size_t>(item)].subMenu == nullptr) {
                Select(levelIndex, item);
                Activate(levelIndex);
            }
            break;
        default: break;
        }
    }

    void OnTimer()
    {
        KillTimer(CaptureWindow(), kSubMenuTimer);
        const int level = m_state.hoverLevel;
        m_state.hoverLevel = -1;
        if (level >= 0 && static_cast<std::size_t>(level) < m_state.levels.size())
            OpenSubMenu(static_cast<std::size_t>(level), false);
    }

    void Run()
    {
        const HWND capture = CaptureWindow();
        SetCapture(capture);
        while (!m_state.ended) {
            if (GetCapture() != capture || !IsWindow(m_state.owner))
                break;
            MSG message{};
            if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                // The owner hears that the menu waits; it may feed it input.
                if ((m_state.flags & TPM_NONOTIFY) == 0)
                    SendMessageW(m_state.owner, WM_ENTERIDLE, MSGF_MENU,
                                 reinterpret_cast<LPARAM>(m_state.levels.back()->window));
                if (m_state.ended || GetCapture() != capture)
                    break;
                if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
                    PostQuitMessage(static_cast<int>(message.wParam));
                    break;
                }
            } else if (message.message == WM_QUIT) {
                // The quit message belongs to the thread's own loop.
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            switch (message.message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN: OnKey(message); break;
            case WM_CHAR:
            case WM_SYSCHAR: OnCharacter(static_cast<wchar_t>(message.wParam)); break;
            case WM_KEYUP:
            case WM_SYSKEYUP: break;
            case WM_MOUSEMOVE:
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_LBUTTONUP:
            case WM_RBUTTONUP:
                if (message.hwnd == capture || IsOurs(message.hwnd))
                    OnMouse(message);
                break;
            case WM_TIMER:
                if (message.hwnd == capture && message.wParam == kSubMenuTimer) {
                    OnTimer();
                    break;
                }
                DispatchMessageW(&message);
                break;
            default: DispatchMessageW(&message); break;
            }
        }
        KillTimer(capture, kSubMenuTimer);
        CloseFrom(0);
        if (GetCapture() == capture)
            ReleaseCapture();
        if (m_captureWindow != nullptr)
            DestroyWindow(m_captureWindow);
    }

    HWND CaptureWindow() const
    {
        return m_captureWindow != nullptr ? m_captureWindow
                                          : (m_state.levels.empty() ? nullptr : m_state.levels.front()->window);
    }

private:
    static int LayOutBorder() { return platform::GetMenuPainter()->BorderWidth(); }

    static wchar_t Mnemonic(const std::wstring& text)
    {
        for (std::size_t index = 0; index + 1 < text.size(); ++index) {
            if (text[index] != L'&')
                continue;
            if (text[index + 1] == L'&') {
                ++index;
                continue;
            }
            return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[index + 1])));
        }
        return L'\0';
    }

    bool IsOurs(HWND window) const
    {
        return std::any_of(m_state.levels.begin(), m_state.levels.end(),
                           [window](const auto& level) { return level->window == window; });
    }

    LoopState& m_state;
    HWND m_captureWindow = nullptr;   // the first level's window once the levels were closed
};

void SystemMenuAt(HWND window, POINT screen)
{
    const HMENU menu = GetSystemMenu(window, FALSE);
    if (menu != nullptr)
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, screen.x, screen.y, 0, window, nullptr);
}

}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, void* /*parameters*/)
{
    platform::InstallSystemMenuHandler();
    if (GetMenuItemCount(menu) <= 0)
        return FALSE;
    if (!IsWindow(owner) || GetWindowThreadProcessId(owner, nullptr) != GetCurrentThreadId()) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (runningLoop != nullptr || !RegisterPopupClass())
        return FALSE;
    LoopState state;
    state.owner = owner;
    state.flags = flags;
    state.systemMenu = platform::IsSystemMenu(menu);
    runningLoop = &state;
    MenuLoop loop(state);
    if ((flags & TPM_NONOTIFY) == 0)
        SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
    const bool shown = loop.Open(menu, 0, POINT{x, y}, nullptr);
    if (shown)
        loop.Run();
    else
        state.chosen = 0;
    runningLoop = nullptr;
    if ((flags & TPM_NONOTIFY) == 0 && IsWindow(owner))
        SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
    if (!shown)
        return FALSE;
    if ((flags & TPM_RETURNCMD) != 0)
        return static_cast<BOOL>(state.chosen);
    if (state.chosen != 0 && IsWindow(owner))
        PostMessageW(owner, state.systemMenu ? WM_SYSCOMMAND : WM_COMMAND, state.chosen, 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int /*reserved*/, HWND owner, const RECT* /*ignored*/)
{
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

namespace {
std::atomic<platform::EndMenuHandler> endMenuHandler{nullptr};
}

void platform::SetEndMenuHandler(EndMenuHandler handler)
{
    endMenuHandler.store(handler);
}

BOOL EndMenu()
{
    if (runningLoop == nullptr) {
        const platform::EndMenuHandler handler = endMenuHandler.load();
        return handler != nullptr ? handler() : FALSE;
    }
    runningLoop->ended = true;
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
    return TRUE;
}

void platform::InstallSystemMenuHandler()
{
    SetSystemMenuHandler(SystemMenuAt);
}
