#include "platform/controls/UpDownControl.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <cwctype>
#include <map>
#include <mutex>

namespace platform {

namespace {

// Buddies hooked by an up-down control: their own procedure, and the control that lends them
// its keys and must hear of their end (null once the control let go of a buddy that another
// hook now covers).
struct BuddyHook {
    WNDPROC original;
    HWND upDown;
};

std::mutex g_buddyHooksLock;   // Guards g_buddyHooks.
std::map<HWND, BuddyHook> g_buddyHooks;

LRESULT BuddyProcedure(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam);

void HookBuddy(HWND buddy, HWND upDown)
{
    const std::lock_guard<std::mutex> hold(g_buddyHooksLock);
    const auto found = g_buddyHooks.find(buddy);
    if (found != g_buddyHooks.end()) {
        found->second.upDown = upDown;
        return;
    }
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(buddy, GWLP_WNDPROC));
    g_buddyHooks[buddy] = BuddyHook{original, upDown};
    SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProcedure));
}

void UnhookBuddy(HWND buddy)
{
    const std::lock_guard<std::mutex> hold(g_buddyHooksLock);
    const auto found = g_buddyHooks.find(buddy);
    if (found == g_buddyHooks.end())
        return;
    // A hook set on top of ours keeps calling ours, which then only passes messages on.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(buddy, GWLP_WNDPROC)) == &BuddyProcedure) {
        SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second.original));
        g_buddyHooks.erase(found);
    } else {
        found->second.upDown = nullptr;
    }
}

bool IsStepKey(WPARAM key)
{
    return key == VK_UP || key == VK_DOWN;
}

LRESULT BuddyProcedure(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam)
{
    BuddyHook hook{};
    {
        const std::lock_guard<std::mutex> hold(g_buddyHooksLock);
        const auto found = g_buddyHooks.find(buddy);
        if (found == g_buddyHooks.end())
            return DefWindowProcW(buddy, message, wParam, lParam);
        hook = found->second;
        if (message == WM_NCDESTROY)
            g_buddyHooks.erase(found);
    }
    if (hook.upDown != nullptr) {
        if ((message == WM_KEYDOWN || message == WM_KEYUP) && IsStepKey(wParam) &&
            (GetWindowLongPtrW(hook.upDown, GWL_STYLE) & UDS_ARROWKEYS) != 0) {
            return SendMessageW(hook.upDown, message, wParam, lParam);
        }
        if (message == WM_NCDESTROY)
            SendMessageW(hook.upDown, UDM_SETBUDDY, 0, 0);
    }
    return CallWindowProcW(hook.original, buddy, message, wParam, lParam);
}

}

LRESULT UpDownWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<UpDownControl>(window, message, wParam, lParam);
}

UpDownControl::UpDownControl(HWND window) : Control(window), m_accelerations{{0, 1}, {2, 5}, {5, 20}}
{
}

std::wstring UpDownControl::FormatPosition(int position, bool plain)
{
    const std::wstring digits = std::to_wstring(position < 0 ? -static_cast<long long>(position) : position);
    std::wstring text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (!plain && i > 0 && (digits.size() - i) % 3 == 0)
            text += L',';
        text += digits[i];
    }
    return position < 0 ? L"-" + text : text;
}

bool UpDownControl::ParsePosition(const std::wstring& text, int& position)
{
    std::size_t at = 0;
    while (at < text.size() && std::iswspace(text[at]) != 0)
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'-' || text[at] == L'+'))
        negative = text[at++] == L'-';
    long long value = 0;
    bool digits = false;
    for (; at < text.size(); ++at) {
        const wchar_t c = text[at];
        if (c == L',')
            continue;
        if (c < L'0' || c > L'9')
            break;
        digits = true;
        value = value * 10 + (c - L'0');
        if (value > 0x80000000LL)
            return false;
    }
    while (at < text.size() && std::iswspace(text[at]) != 0)
        ++at;
    if (!digits || at != text.size())
        return false;
    value = negative ? -value : value;
    if (value > 0x7FFFFFFFLL)
        return false;
    position = static_cast<int>(value);
    return true;
}

HWND UpDownControl::Buddy()
{
    if (m_buddy != nullptr && IsWindow(m_buddy) == FALSE)
        m_buddy = nullptr;
    return m_buddy;
}

UpDownControl::Half UpDownControl::HalfAt(POINT client) const
{
    RECT rect = HalfRect(Half::Up);
    if (RectHolds(rect, client))
        return Half::Up;
    rect = HalfRect(Half::Down);
    if (RectHolds(rect, client))
        return Half::Down;
    return Half::None;
}

RECT UpDownControl::HalfRect(Half half) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    // The up half is the upper one, or the right one of a horizontal control.
    if (Horizontal()) {
        const int middle = client.right / 2;
        return half == Half::Up ? RECT{middle, 0, client.right, client.bottom} : RECT{0, 0, middle, client.bottom};
    }
    const int middle = client.bottom / 2;
    return half == Half::Up ? RECT{0, 0, client.right, middle} : RECT{0, middle, client.right, client.bottom};
}

int UpDownControl::Clamped(long long position) const
{
    return static_cast<int>(std::clamp<long long>(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper)));
}

HWND UpDownControl::SetBuddy(HWND buddy)
{
    const HWND previous = Buddy();
    if (previous != nullptr)
        UnhookBuddy(previous);
    m_buddy = buddy != nullptr && IsWindow(buddy) != FALSE && buddy != Window() ? buddy : nullptr;
    if (m_buddy != nullptr) {
        // The buddy keeps its text until the position changes: it may hold the user's number.
        HookBuddy(m_buddy, Window());
        PlaceBeside(m_buddy);
    }
    return previous;
}

void UpDownControl::ChooseBuddyAtCreation()
{
    // The previous sibling in z-order; a new child that its parent has not yet moved is on top of
    // its siblings, and then the one below it is the one made just before it.
    HWND buddy = GetWindow(Window(), GW_HWNDPREV);
    if (buddy == nullptr)
        buddy = GetWindow(Window(), GW_HWNDNEXT);
    if (buddy == nullptr)
        return;
    const HWND parent = GetParent(Window());
    GetWindowRect(buddy, &m_buddyWas);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&m_buddyWas), 2);
    GetWindowRect(Window(), &m_ownWas);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&m_ownWas), 2);
    m_autoBuddyOpen = true;
    SetBuddy(buddy);
}

void UpDownControl::ChooseBuddyAgain(const WINDOWPOS& position)
{
    if (!m_autoBuddyOpen || (position.flags & SWP_NOZORDER) != 0)
        return;
    m_autoBuddyOpen = false;
    const HWND previous = GetWindow(Window(), GW_HWNDPREV);
    const HWND chosen = Buddy();
    if (previous == nullptr || previous == chosen)
        return;
    // Give the first choice back its place before taking the right one.
    if (chosen != nullptr) {
        UnhookBuddy(chosen);
        m_buddy = nullptr;
        if ((Style() & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT)) != 0) {
            MoveWindow(chosen, m_buddyWas.left, m_buddyWas.top, m_buddyWas.right - m_buddyWas.left,
                       m_buddyWas.bottom - m_buddyWas.top, TRUE);
            MoveWindow(Window(), m_ownWas.left, m_ownWas.top, m_ownWas.right - m_ownWas.left,
                       m_ownWas.bottom - m_ownWas.top, TRUE);
        }
    }
    SetBuddy(previous);
}

void UpDownControl::PlaceBeside(HWND buddy)
{
    const DWORD style = Style();
    if ((style & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT)) == 0)
        return;
    const HWND parent = GetParent(Window());
    RECT buddyRect{};
    RECT own{};
    GetWindowRect(buddy, &buddyRect);
    GetWindowRect(Window(), &own);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&buddyRect), 2);
    int width = own.right - own.left;
    if (width <= 0)
        width = GetSystemMetrics(SM_CXVSCROLL);
    width = std::min<int>(width, buddyRect.right - buddyRect.left);
    const int height = buddyRect.bottom - buddyRect.top;
    // The control takes the edge's width out of the buddy, so that the two make one field.
    if ((style & UDS_ALIGNRIGHT) != 0) {
        MoveWindow(buddy, buddyRect.left, buddyRect.top, buddyRect.right - buddyRect.left - width, height, TRUE);
        MoveWindow(Window(), buddyRect.right - width, buddyRect.top, width, height, TRUE);
    } else {
        MoveWindow(buddy, buddyRect.left + width, buddyRect.top, buddyRect.right - buddyRect.left - width, height, TRUE);
        MoveWindow(Window(), buddyRect.left, buddyRect.top, width, height, TRUE);
    }
}

bool UpDownControl::ReadBuddy()
{
    const HWND buddy = Buddy();
    if (buddy == nullptr || (Style() & UDS_SETBUDDYINT) == 0)
        return true;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(buddy)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(buddy, text.data(), static_cast<int>(text.size()))));
    int position = 0;
    if (!ParsePosition(text, position))
        return false;
    m_position = Clamped(position);
    return true;
}

void UpDownControl::WriteBuddy()
{
    const HWND buddy = Buddy();
    if (buddy == nullptr || (Style() & UDS_SETBUDDYINT) == 0)
        return;
    SetWindowTextW(buddy, FormatPosition(m_position, (Style() & UDS_NOTHOUSANDS) != 0).c_str());
}

int UpDownControl::SetPosition(int position)
{
    const int previous = m_position;
    m_position = Clamped(position);
    WriteBuddy();
    return previous;
}

void UpDownControl::Step(Half half)
{
    // Ends that meet leave nothing to step through.
    if (m_lower == m_upper || half == Half::None)
        return;
    ReadBuddy();
    UINT increment = 1;
    for (const UDACCEL& acceleration : m_accelerations) {
        if (static_cast<unsigned long long>(acceleration.nSec) * 1000 <= m_heldFor)
            increment = acceleration.nInc;
    }
    const bool upward = m_lower < m_upper;
    const int delta = static_cast<int>(increment) * ((half == Half::Up) == upward ? 1 : -1);
    NMUPDOWN record{};
    record.hdr.code = UDN_DELTAPOS;
    record.iPos = m_position;
    record.iDelta = delta;
    if (SendNotifyToParent(Window(), record.hdr) != 0)
        return;
    const long long proposed = static_cast<long long>(record.iPos) + record.iDelta;
    const int low = std::min(m_lower, m_upper);
    const int high = std::max(m_lower, m_upper);
    int position = Clamped(proposed);
    if ((Style() & UDS_WRAP) != 0) {
        if (proposed > high)
            position = low;
        else if (proposed < low)
            position = high;
    }
    m_position = position;
    WriteBuddy();
    Notify(SB_THUMBPOSITION);
}

void UpDownControl::Notify(WORD code) const
{
    const HWND parent = NotifiedWindow(Window());
    if (parent == nullptr)
        return;
    SendMessageW(parent, Horizontal() ? WM_HSCROLL : WM_VSCROLL, MAKELONG(code, static_cast<WORD>(m_position)),
                 reinterpret_cast<LPARAM>(Window()));
}

void UpDownControl::Press(POINT client)
{
    const Half half = HalfAt(client);
    if (half == Half::None || m_pressed != Half::None)
        return;
    m_pressed = half;
    m_heldFor = 0;
    SetCapture(Window());
    InvalidateRect(Window(), nullptr, FALSE);
    Step(half);
    SetTimer(Window(), kUpDownRepeatTimer, kUpDownRepeatDelay, nullptr);
}

void UpDownControl::Release()
{
    if (m_pressed == Half::None)
        return;
    m_pressed = Half::None;
    KillTimer(Window(), kUpDownRepeatTimer);
    InvalidateRect(Window(), nullptr, FALSE);
    if (GetCapture() == Window())
        ReleaseCapture();
    Notify(SB_ENDSCROLL);
}

void UpDownControl::Paint(HDC dc) const
{
    const bool enabled = IsWindowEnabled(Window()) != FALSE;
    for (const Half half : {Half::Up, Half::Down}) {
        RECT rect = HalfRect(half);
        UINT state = Horizontal() ? (half == Half::Up ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT)
                                  : (half == Half::Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
        if (half == m_pressed)
            state |= DFCS_PUSHED;
        if (!enabled)
            state |= DFCS_INACTIVE;
        DrawFrameControl(dc, &rect, DFC_SCROLL, state);
    }
}

LRESULT UpDownControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the moves right after creation may still change the buddy chosen then.
    if ((message >= WM_USER && message < WM_APP) || (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
        (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_PAINT)
        m_autoBuddyOpen = false;
    switch (message) {
    case WM_CREATE:
        if ((Style() & UDS_AUTOBUDDY) != 0)
            ChooseBuddyAtCreation();
        return 0;
    case WM_WINDOWPOSCHANGED:
        if (const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam))
            ChooseBuddyAgain(*position);
        return Default(message, wParam, lParam);
    case WM_DESTROY:
        if (const HWND buddy = Buddy())
            UnhookBuddy(buddy);
        m_buddy = nullptr;
        KillTimer(Window(), kUpDownRepeatTimer);
        return Default(message, wParam, lParam);
    case UDM_SETRANGE:
        m_upper = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        m_lower = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
        m_position = Clamped(m_position);
        return 0;
    case UDM_SETRANGE32:
        m_lower = static_cast<int>(wParam);
        m_upper = static_cast<int>(lParam);
        m_position = Clamped(m_position);
        return 0;
    case UDM_GETRANGE:
        return MAKELONG(static_cast<WORD>(m_upper), static_cast<WORD>(m_lower));
    case UDM_GETRANGE32:
        if (auto* lower = reinterpret_cast<int*>(wParam))
            *lower = m_lower;
        if (auto* upper = reinterpret_cast<int*>(lParam))
            *upper = m_upper;
        return 0;
    case UDM_SETPOS:
        return SetPosition(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))));
    case UDM_SETPOS32:
        return SetPosition(static_cast<int>(lParam));
    case UDM_GETPOS: {
        const bool read = ReadBuddy();
        return MAKELONG(static_cast<WORD>(m_position), read ? 0 : 1);
    }
    case UDM_GETPOS32: {
        const bool read = ReadBuddy();
        if (auto* error = reinterpret_cast<BOOL*>(lParam))
            *error = read ? FALSE : TRUE;
        return m_position;
    }
    case UDM_SETBUDDY:
        return reinterpret_cast<LRESULT>(SetBuddy(reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY:
        return reinterpret_cast<LRESULT>(Buddy());
    case UDM_SETACCEL: {
        const auto* records = reinterpret_cast<const UDACCEL*>(lParam);
        if (records == nullptr || wParam == 0)
            return FALSE;
        m_accelerations.assign(records, records + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        if (auto* records = reinterpret_cast<UDACCEL*>(lParam))
            std::copy_n(m_accelerations.begin(), std::min<std::size_t>(wParam, m_accelerations.size()), records);
        return static_cast<LRESULT>(m_accelerations.size());
    }
    case WM_GETDLGCODE:
        return (Style() & UDS_ARROWKEYS) != 0 ? DLGC_WANTARROWS : 0;
    case WM_KEYDOWN:
        if ((Style() & UDS_ARROWKEYS) != 0 && (wParam == VK_UP || wParam == VK_DOWN)) {
            m_keyHeld = true;
            Step(wParam == VK_UP ? Half::Up : Half::Down);
            return 0;
        }
        return Default(message, wParam, lParam);
    case WM_KEYUP:
        if (m_keyHeld && (wParam == VK_UP || wParam == VK_DOWN)) {
            m_keyHeld = false;
            Notify(SB_ENDSCROLL);
            return 0;
        }
        return Default(message, wParam, lParam);
    case WM_LBUTTONDOWN:
        Press(PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        Release();
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != Window())
            Release();
        return 0;
    case WM_TIMER:
        if (wParam == kUpDownRepeatTimer) {
            if (m_pressed != Half::None) {
                m_heldFor += m_heldFor == 0 ? kUpDownRepeatDelay : kUpDownRepeatPeriod;
                SetTimer(Window(), kUpDownRepeatTimer, kUpDownRepeatPeriod, nullptr);
                Step(m_pressed);
            }
            return 0;
        }
        return Default(message, wParam, lParam);
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        return PaintClient(wParam, [this](HDC dc) { Paint(dc); });
    default:
        return Default(message, wParam, lParam);
    }
}

}
