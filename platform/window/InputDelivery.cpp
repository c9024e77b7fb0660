/*
 * Turns input records into window messages and queues each for the window that should get it.
 * DeliverInput picks the mouse, key or text path by the record's kind; each path reads or updates
 * the shared input state, chooses a target (capture, hit test, focus or active window) and hands a
 * MSG with its InputDetail to PostTo. Activation and cursor changes are not made here: they follow
 * when the receiving thread takes the message in TakeInputMessage. The state's lock is left before
 * a window is sent a message, because a window procedure may call functions that take the same
 * lock.
 */
#include "platform/window/InputRecord.h"

#include "platform/window/InputFunctions.h"
#include "platform/window/InputState.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowPaint.h"
#include "platform/window/WindowRecord.h"

#include <cstdlib>

namespace {

// Found and Blocked end the whole search, Blocked without a target. After Nothing or Parent the
// window that owns the searched list is hit-tested itself; at the top level there is no such
// window, and the point belongs to nobody.
enum class Search { Nothing, Found, Blocked, Parent };

// The default value, no window and HTNOWHERE, also stands for "nobody" when DeliverMouse finds no
// target.
struct Target {
    HWND window = nullptr;
    LRESULT hit = HTNOWHERE;
};

// Finds the deepest window under `point` among `order` (siblings, top first). For input a
// disabled top-level window blocks the point; elsewhere it is passed over. A disabled child
// hands the point to its parent. Windows that answer HTTRANSPARENT and layered, transparent
// windows let the point through to what lies beneath.
Search Find(const std::vector<HWND>& order, POINT point, bool forInput, Target& target)
{
    for (HWND handle : order) {
        std::vector<HWND> children;
        bool disabled;
        bool topLevel;
        {
            // The record is read under the lock and the child list is copied, because the
            // recursion and SendMessageW below run window procedures that may change the tree or
            // need the lock themselves.
            std::shared_lock guard(platform::WindowLock());
            const auto record = platform::LookUpWindowUnlocked(handle);
            POINT origin{};
            if (!record || record->messageOnly || (record->style & WS_VISIBLE) == 0
                || !platform::WindowOriginUnlocked(*record, origin))
                continue;
            // The right and bottom edges lie outside: a window at x 10 that is 100 wide takes the
            // points 10 to 109. The shape test gets the point relative to the window's corner.
            const LONG width = record->rect.right - record->rect.left;
            const LONG height = record->rect.bottom - record->rect.top;
            if (point.x < origin.x || point.y < origin.y || point.x >= origin.x + width || point.y >= origin.y + height
                || !platform::ShapeHoldsUnlocked(*record, POINT{point.x - origin.x, point.y - origin.y}))
                continue;
            // Both bits are needed to let the point through; a window with just one of them is hit
            // like any other.
            constexpr DWORD kClickThrough = WS_EX_LAYERED | WS_EX_TRANSPARENT;
            if ((record->exStyle & kClickThrough) == kClickThrough)
                continue;
            disabled = (record->style & WS_DISABLED) != 0;
            topLevel = record->parent == nullptr;
            children = record->children;
        }
        // The disabled window's children were not searched yet, so disabling a window also hides
        // its whole subtree from the search.
        if (disabled) {
            if (!topLevel)
                return Search::Parent;
            if (forInput)
                return Search::Blocked;
            continue;
        }
        // Children come before their parent, as they lie on top of it. Nothing and Parent both
        // fall through to the hit test of this window.
        const Search inner = Find(children, point, forInput, target);
        if (inner == Search::Found || inner == Search::Blocked)
            return inner;
        // The point travels in screen coordinates, 16 bits for each axis. The receiver must widen
        // the halves with their sign, or points left of or above the origin become large positive
        // ones.
        const LRESULT hit = SendMessageW(handle, WM_NCHITTEST, 0,
                                         static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x),
                                                                      static_cast<WORD>(point.y))));
        // The next sibling beneath is tried. When every sibling lets the point through, Nothing
        // sends the caller back to the parent's own hit test.
        if (hit == HTTRANSPARENT)
            continue;
        target = Target{handle, hit};
        return Search::Found;
    }
    return Search::Nothing;
}

// Starts the search from a copy of the top-level order, so that windows created or destroyed by
// the hit tests do not disturb the loop.
Search FindOnScreen(POINT point, bool forInput, Target& target)
{
    std::vector<HWND> order;
    {
        std::shared_lock guard(platform::WindowLock());
        order = platform::TopLevelOrder();
    }
    return Find(order, point, forInput, target);
}

// Answers 0 for no button, which DeliverMouse takes as a malformed press or release and rejects
// before touching the state.
UINT ButtonKey(platform::MouseButton button)
{
    switch (button) {
    case platform::MouseButton::Left: return VK_LBUTTON;
    case platform::MouseButton::Right: return VK_RBUTTON;
    case platform::MouseButton::Middle: return VK_MBUTTON;
    case platform::MouseButton::X1: return VK_XBUTTON1;
    case platform::MouseButton::X2: return VK_XBUTTON2;
    case platform::MouseButton::None: break;
    }
    return 0;
}

// The press message of a button; release and double click follow it.
UINT PressMessage(platform::MouseButton button)
{
    switch (button) {
    case platform::MouseButton::Left: return WM_LBUTTONDOWN;
    case platform::MouseButton::Right: return WM_RBUTTONDOWN;
    case platform::MouseButton::Middle: return WM_MBUTTONDOWN;
    default: return WM_XBUTTONDOWN;
    }
}

// Keeps the low 16 bits of each coordinate: x -5 is stored as 0xFFFB, and reading it back as a
// SHORT gives -5 again.
LPARAM PackPoint(LONG x, LONG y)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// False when the window is gone, is message-only, or its queue does not take the input;
// DeliverInput passes this on as its own answer.
bool PostTo(HWND window, const MSG& message, platform::InputDetail detail)
{
    const auto record = platform::LookUpWindow(window);
    return record && !record->messageOnly && record->queue->PostInput(message, std::move(detail));
}

// A window gets client double clicks only if its class asks for them with CS_DBLCLKS.
bool HasDoubleClicks(HWND window)
{
    const auto record = platform::LookUpWindow(window);
    return record && (record->windowClass->style & CS_DBLCLKS) != 0;
}

// The value stays 0 when the metric is not supplied, which narrows the double-click area to the
// very same pixel.
int Metric(int index)
{
    int value = 0;
    platform::FixedSystemMetric(index, value);
    return value;
}

// Works in a fixed order: update cursor and buttons, settle wheels, find the target, report a
// leave, follow the hover, then build and queue the message. Leave and hover are handled before
// the exit for "no target", so a pointer that moves off every window still ends the tracking.
bool DeliverMouse(const platform::InputRecord& record)
{
    auto& state = platform::TheInputState();
    const bool press = record.kind == platform::InputKind::ButtonDown;
    const bool release = record.kind == platform::InputKind::ButtonUp;
    const UINT buttonKey = ButtonKey(record.button);
    if ((press || release) && buttonKey == 0)
        return false;
    HWND capture;
    HWND focus;
    WPARAM keyFlags;
    {
        // The key table is changed before the flags are taken from it, so a press message carries
        // its own button's flag and a release no longer does.
        std::lock_guard guard(state.lock);
        state.cursor = record.point;
        if (press || release)
            platform::PressKey(state.keys, buttonKey, 0, press, false);
        capture = state.capture;
        // The active window stands in when no window has the focus. Here only wheels use this;
        // other mouse input goes by position.
        focus = state.focus != nullptr ? state.focus : state.active;
        keyFlags = platform::MouseKeyFlags(state.keys);
    }

    // Wheels go to the focus window, not to the one under the pointer. The high word of wParam
    // holds the signed turn and lParam the screen point, which lets the message climb from child
    // to parent unchanged.
    if (record.kind == platform::InputKind::Wheel) {
        if (focus == nullptr)
            return false;
        const UINT message = record.wheelAxis == platform::WheelAxis::Vertical ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL;
        const MSG wheel{focus, message, MAKELONG(static_cast<WORD>(keyFlags), static_cast<WORD>(record.wheelDelta)),
                        PackPoint(record.point.x, record.point.y), record.time, record.point};
        return PostTo(focus, wheel, {});
    }

    Target target;
    // A live capture window takes the input without a hit test and as client input, even when the
    // point lies outside it. A captured handle that is no longer a window is passed over and the
    // ordinary search decides.
    if (capture != nullptr && IsWindow(capture)) {
        target = Target{capture, HTCLIENT};
    } else if (FindOnScreen(record.point, true, target) != Search::Found) {
        target = Target{};
    }

    // Mouse-leave tracking: the pointer left the tracked window, or the part of it tracked.
    HWND left = nullptr;
    UINT leaveMessage = 0;
    // A captured pointer counts as inside the client area too, since its target was given
    // HTCLIENT.
    const bool inClient = target.hit == HTCLIENT;
    {
        std::lock_guard guard(state.lock);
        if (state.tracked != nullptr) {
            const bool nonClient = (state.trackFlags & TME_NONCLIENT) != 0;
            // Equal flags mean the pointer is in the part that is not tracked. With client
            // tracking nonClient is false: inside the client area true differs from false and
            // tracking goes on; on the caption both are false and the leave is reported.
            if (state.tracked != target.window || inClient == nonClient) {
                left = state.tracked;
                leaveMessage = nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE;
                state.tracked = nullptr;
            }
        }
        state.pointerWindow = target.window;
        state.pointerInClient = inClient;
    }
    if (left != nullptr)
        PostMessageW(left, leaveMessage, 0, 0);
    platform::FollowHover(target.window, inClient, record.point);
    if (target.window == nullptr)
        return false;

    UINT message = WM_MOUSEMOVE;
    if (press || release) {
        // The numbers follow each other for every button: WM_LBUTTONDOWN is 0x201, its release
        // 0x202 and its double click 0x203.
        message = PressMessage(record.button) + (release ? 1 : 0);
        if (press) {
            const bool client = inClient;
            std::lock_guard guard(state.lock);
            auto& last = state.lastPress;
            // The distance may be half the metric to either side: a metric of 4 allows 2 pixels
            // each way. Button and window must match too, so a press that lands in another window
            // starts afresh.
            const bool again = last.valid && last.button == record.button && last.window == target.window
                               && record.time - last.time <= GetDoubleClickTime()
                               && std::abs(record.point.x - last.point.x) <= Metric(SM_CXDOUBLECLK) / 2
                               && std::abs(record.point.y - last.point.y) <= Metric(SM_CYDOUBLECLK) / 2;
            // Non-client presses become double clicks whatever the class style says.
            if (again && (!client || HasDoubleClicks(target.window))) {
                message += 2;
                // Forgetting the press keeps a third quick one from pairing with the second: three
                // presses arrive as down, double click, down.
                last.valid = false;
            } else {
                last = platform::InputState::Press{record.button, target.window, record.time, record.point, true};
            }
        }
    }
    WPARAM wParam = keyFlags;
    if (record.button == platform::MouseButton::X1 || record.button == platform::MouseButton::X2) {
        // The high word names which of the two X buttons it was, as both share the same messages.
        const WORD which = record.button == platform::MouseButton::X1 ? XBUTTON1 : XBUTTON2;
        wParam = MAKELONG(static_cast<WORD>(keyFlags), which);
    }
    MSG queued{target.window, message, wParam, 0, record.time, record.point};
    // The client message is built first and converted when the hit lies elsewhere: WM_LBUTTONUP
    // 0x202 becomes WM_NCLBUTTONUP 0xA2, with the offset from the move message kept.
    if (inClient) {
        POINT client = record.point;
        ScreenToClient(target.window, &client);
        queued.lParam = PackPoint(client.x, client.y);
    } else {
        // Outside the client area: the non-client message, with the hit code and the screen point.
        queued.message = message >= WM_XBUTTONDOWN ? message - WM_XBUTTONDOWN + WM_NCXBUTTONDOWN
                                                   : message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        // Non-client messages carry the hit code where client ones carry the key flags; for X
        // buttons the button's number stays in the high word.
        queued.wParam = static_cast<WPARAM>(target.hit);
        if (record.button == platform::MouseButton::X1 || record.button == platform::MouseButton::X2)
            queued.wParam = MAKELONG(static_cast<WORD>(target.hit), HIWORD(wParam));
        queued.lParam = PackPoint(record.point.x, record.point.y);
    }
    platform::InputDetail detail;
    // The hit code goes along beside the message, so that TakeInputMessage can pass it to
    // WM_MOUSEACTIVATE and WM_SETCURSOR without a second hit test.
    detail.hitCode = static_cast<int>(target.hit);
    return PostTo(target.window, queued, std::move(detail));
}

// The generic key of a left or right one, and which side a generic one is.
void SplitKey(UINT key, UINT scanCode, UINT& generic, UINT& side)
{
    generic = key;
    side = 0;
    switch (key) {
    case VK_LSHIFT: case VK_RSHIFT: generic = VK_SHIFT; side = key; break;
    case VK_LCONTROL: case VK_RCONTROL: generic = VK_CONTROL; side = key; break;
    case VK_LMENU: case VK_RMENU: generic = VK_MENU; side = key; break;
    // A generic Shift is taken for the right one by its scan code; generic Control and Alt count
    // as the left key.
    case VK_SHIFT: side = scanCode == 0x36 ? VK_RSHIFT : VK_LSHIFT; break;
    case VK_CONTROL: side = VK_LCONTROL; break;
    case VK_MENU: side = VK_LMENU; break;
    default: break;
    }
}

// Posts the generic key in wParam and keeps the side in the detail, from which the receiving
// thread updates its own left and right keys.
bool DeliverKey(const platform::InputRecord& record)
{
    if (record.virtualKey == 0 || record.virtualKey >= 0xFF)
        return false;
    UINT generic;
    UINT side;
    SplitKey(record.virtualKey, record.scanCode, generic, side);
    const bool down = record.kind == platform::InputKind::KeyDown;
    auto& state = platform::TheInputState();
    HWND target;
    bool wasDown;
    bool altDown;
    bool altHeld;
    bool controlDown;
    {
        std::lock_guard guard(state.lock);
        state.cursor = record.point;
        // Must be read before PressKey overwrites the entry. The sided key is asked where there is
        // one, so pressing the right Shift while the left is held is not a repeat.
        wasDown = (state.keys[side != 0 ? side : generic] & 0x80) != 0;
        platform::PressKey(state.keys, generic, side, down, false);
        // Releasing Alt is still a key of the Alt combination (a system key), but Alt is no
        // longer held once it is released, so its own release carries no Alt context: that is
        // how a frame tells a lone Alt press from the end of an Alt combination.
        altHeld = (state.keys[VK_MENU] & 0x80) != 0;
        altDown = altHeld || (generic == VK_MENU && !down);
        controlDown = (state.keys[VK_CONTROL] & 0x80) != 0;
        target = state.focus != nullptr ? state.focus : state.active;
    }
    if (target == nullptr || !IsWindow(target))
        return false;
    // Control together with Alt counts as an ordinary key, so text typed with both arrives as
    // WM_CHAR and not as WM_SYSCHAR. F10 is a system key even without Alt.
    const bool system = (altDown && !controlDown) || generic == VK_F10;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // The low word is a repeat count of 1 and bits 16 to 23 hold the scan code: 0x36 gives
    // 0x00360001.
    LPARAM lParam = 1 | static_cast<LPARAM>((record.scanCode & 0xFF) << 16);
    if (side == VK_RCONTROL || side == VK_RMENU)
        lParam |= KF_EXTENDED_BIT;
    if (altHeld && !controlDown)
        lParam |= KF_ALTDOWN_BIT;
    // A release reports the key as down before. A press also counts as a repeat when the state
    // already shows the key held, even if the record does not say so.
    if (!down || record.repeat || wasDown)
        lParam |= KF_REPEAT_BIT;
    if (!down)
        lParam |= KF_UP_BIT;
    platform::InputDetail detail;
    detail.sideKey = side;
    // The text goes with the press alone; TakeInputMessage keeps it until TranslateMessage turns
    // it into character messages.
    if (down)
        detail.characters = record.characters;
    return PostTo(target, MSG{target, message, generic, lParam, record.time, record.point}, std::move(detail));
}

// Text without a key: each character reaches the focus window as WM_CHAR, in order.
bool DeliverText(const platform::InputRecord& record)
{
    auto& state = platform::TheInputState();
    HWND target;
    {
        std::lock_guard guard(state.lock);
        target = state.focus != nullptr ? state.focus : state.active;
    }
    if (target == nullptr || !IsWindow(target) || record.characters.empty())
        return false;
    bool queued = true;
    for (const wchar_t typed : record.characters) {
        const MSG message{target, WM_CHAR, static_cast<WPARAM>(typed), 1, record.time, record.point};
        // PostTo stands first in the condition, so the remaining characters are still posted after
        // one fails; the answer is true only if all were queued.
        queued = PostTo(target, message, {}) && queued;
    }
    return queued;
}

}

// Looks at the held bit 0x80 alone, not at the toggle bit. Left button and Shift held together
// give MK_LBUTTON | MK_SHIFT, which is 0x1 | 0x4 = 0x5.
WPARAM platform::MouseKeyFlags(const std::array<BYTE, 256>& keys)
{
    WPARAM flags = 0;
    const std::pair<int, WPARAM> table[] = {{VK_LBUTTON, MK_LBUTTON}, {VK_RBUTTON, MK_RBUTTON},
                                            {VK_SHIFT, MK_SHIFT},     {VK_CONTROL, MK_CONTROL},
                                            {VK_MBUTTON, MK_MBUTTON}, {VK_XBUTTON1, MK_XBUTTON1},
                                            {VK_XBUTTON2, MK_XBUTTON2}};
    for (const auto& [key, flag] : table) {
        if ((keys[static_cast<std::size_t>(key)] & 0x80) != 0)
            flags |= flag;
    }
    return flags;
}

// True means a message was queued. A false answer does not mean that nothing happened: a move over
// no window still updates the cursor position, and a key without a target still changes the key
// table.
bool platform::DeliverInput(const InputRecord& record)
{
    switch (record.kind) {
    case InputKind::Text: return DeliverText(record);
    case InputKind::KeyDown:
    case InputKind::KeyUp: return DeliverKey(record);
    case InputKind::MouseMove:
    case InputKind::ButtonDown:
    case InputKind::ButtonUp:
    case InputKind::Wheel: return DeliverMouse(record);
    }
    return false;
}

// Disabled top-level windows are passed over here, while a disabled child yields its parent.
// Windows on the way are asked with WM_NCHITTEST, so their procedures run during this call.
HWND WindowFromPoint(POINT point)
{
    Target target;
    return FindOnScreen(point, false, target) == Search::Found ? target.window : nullptr;
}
