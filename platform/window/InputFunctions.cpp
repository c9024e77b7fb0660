/*
 * Keeps activation, focus, capture, keys and cursor, and converts between window and screen
 * coordinates. One process-wide InputState holds what the devices and the activation did last,
 * while each thread's t_input follows the messages that thread has taken. TakeInputMessage links
 * the two: it updates the thread's keys, asks the window about activation and cursor, and may call
 * Activate, whose messages come back through DefaultInputProcedure to SetFocus. The shared state
 * is changed under its lock and windows are notified after the lock is left, so their handlers may
 * call back in; code that goes on after a notification therefore reads the state again.
 */
#include "platform/window/InputFunctions.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputState.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPresenter.h"
#include "platform/window/WindowRecord.h"
#include "platform/window/WindowTree.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

namespace {

// What the calling thread has retrieved: its key state and the last key, whose characters
// TranslateMessage posts.
struct ThreadInput {
    // One byte for each virtual key: bit 0x80 while it is held, bit 0x01 flipped by each new
    // press.
    std::array<BYTE, 256> keys{};
    // Belongs together with `characters`: the text is handed out only for a message that equals
    // this one.
    MSG lastKey{};
    std::wstring characters;
    // Source of GetMessagePos and GetMessageTime; unlike lastKey it is set for whatever message is
    // passed to RememberRetrievedMessage.
    MSG lastRetrieved{};
};

// One for each thread, hence used without a lock. A key that was delivered but not yet taken by
// this thread does not show here.
thread_local ThreadInput t_input;


bool IsKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

// The client message a non-client mouse message stands for (itself for a client message).
UINT ClientMouseMessage(UINT message)
{
    // Keeps the offset from the move message: WM_NCRBUTTONDOWN 0xA4 becomes WM_RBUTTONDOWN 0x204.
    if (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK)
        return message - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
    if (message >= WM_NCXBUTTONDOWN && message <= WM_NCXBUTTONDBLCLK)
        return message - WM_NCXBUTTONDOWN + WM_XBUTTONDOWN;
    return message;
}

bool IsWheel(UINT message)
{
    return message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL;
}

// The button key a mouse message presses or releases; 0 for moves and wheels.
int ButtonKeyOf(UINT clientMessage, WPARAM wParam, bool& down)
{
    // A double click counts as a press, as it takes the place of the second one. `down` is not
    // written when the answer is 0, so callers set it beforehand.
    switch (clientMessage) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: down = true; return VK_LBUTTON;
    case WM_LBUTTONUP: down = false; return VK_LBUTTON;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: down = true; return VK_RBUTTON;
    case WM_RBUTTONUP: down = false; return VK_RBUTTON;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: down = true; return VK_MBUTTON;
    case WM_MBUTTONUP: down = false; return VK_MBUTTON;
    case WM_XBUTTONDOWN: case WM_XBUTTONDBLCLK: case WM_XBUTTONUP:
        down = clientMessage != WM_XBUTTONUP;
        // Whatever is not XBUTTON2 counts as the first X button.
        return HIWORD(wParam) == XBUTTON2 ? VK_XBUTTON2 : VK_XBUTTON1;
    default: return 0;
    }
}

bool IsPress(UINT clientMessage)
{
    bool down = false;
    // The made-up wParam does no harm: which X button it names makes no difference to whether the
    // message is a press.
    return ButtonKeyOf(clientMessage, MAKELONG(0, XBUTTON1), down) != 0 && down;
}

// The returned pointer keeps the record in memory even if the window is destroyed meanwhile, so
// holding one does not prove that the window still exists.
std::shared_ptr<platform::WindowRecord> LiveRecord(HWND window)
{
    return window != nullptr ? platform::LookUpWindow(window) : nullptr;
}

// Null when the window is gone.
HWND RootOf(HWND window)
{
    std::shared_lock guard(platform::WindowLock());
    const auto root = platform::RootOfUnlocked(platform::LookUpWindowUnlocked(window));
    return root ? root->handle : nullptr;
}

// A null window is nobody's descendant, which lets callers pass an empty focus without a check of
// their own.
bool IsSameOrAncestor(HWND ancestor, HWND window)
{
    return window != nullptr && (window == ancestor || IsChild(ancestor, window));
}

// A window that belongs to the calling thread, or null with the error set.
std::shared_ptr<platform::WindowRecord> OwnRecord(HWND window)
{
    auto record = LiveRecord(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (record->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return record;
}

// Whether the window and every parent are enabled.
bool IsEnabledChain(HWND window)
{
    // Climbs until a parent handle has no record. An unknown window would therefore pass as
    // enabled; SetFocus checks with OwnRecord first.
    std::shared_lock guard(platform::WindowLock());
    for (auto record = platform::LookUpWindowUnlocked(window); record;
         record = platform::LookUpWindowUnlocked(record->parent)) {
        if ((record->style & WS_DISABLED) != 0)
            return false;
    }
    return true;
}

void SendActivateApp(DWORD threadId, BOOL active, DWORD otherThread)
{
    // The handles are collected under the lock and notified after it, since the handlers may
    // create or destroy windows. One destroyed in between is skipped, because NotifyWindow finds
    // no record for it.
    std::vector<HWND> windows;
    {
        std::shared_lock guard(platform::WindowLock());
        for (HWND handle : platform::TopLevelOrder()) {
            const auto record = platform::LookUpWindowUnlocked(handle);
            if (record && record->threadId == threadId)
                windows.push_back(handle);
        }
    }
    for (HWND window : windows)
        platform::NotifyWindow(window, WM_ACTIVATEAPP, static_cast<WPARAM>(active), static_cast<LPARAM>(otherThread));
}

// The newly active window becomes the last active pop-up of every window above it in its owner
// chain, and has none of its own.
void RecordLastActivePopup(const std::shared_ptr<platform::WindowRecord>& record)
{
    // Takes the lock exclusively because it writes to other records. With C owned by B and B by A,
    // activating C sets the last active pop-up of A and B to C and clears that of C. Coming back
    // to the starting record ends the climb.
    std::unique_lock guard(platform::WindowLock());
    record->lastActivePopup = nullptr;
    for (auto owner = platform::LookUpWindowUnlocked(record->owner); owner && owner != record;
         owner = platform::LookUpWindowUnlocked(owner->owner))
        owner->lastActivePopup = record->handle;
}

// Moves the activation to `window`, a top-level window. False when a CBT hook refuses it.
// `announce`: tell the threads' windows with WM_ACTIVATEAPP when the activation changes thread.
bool Activate(HWND window, WORD how, bool announce = true)
{
    // The order matters: ask the hook, switch the state, tell the old window, take its focus, tell
    // the threads, then raise and tell the new window. A refusal comes before any change, so it
    // leaves everything as it was.
    auto& state = platform::TheInputState();
    HWND previous;
    {
        std::lock_guard guard(state.lock);
        previous = state.active;
    }
    // Nothing is sent for a window that is active already. This also ends the recursion when a
    // handler of the new window asks for its activation again.
    if (previous == window)
        return true;
    CBTACTIVATESTRUCT activation{how == WA_CLICKACTIVE ? TRUE : FALSE, previous};
    if (platform::CallHookChain(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(window),
                                reinterpret_cast<LPARAM>(&activation))
        != 0)
        return false;
    {
        // Set before the messages go out, so that SetFocus, called from the new window's
        // WM_ACTIVATE, finds its root active and does not activate it a second time.
        std::lock_guard guard(state.lock);
        state.active = window;
        state.foreground = window;
    }
    // Looked up after the hook, which may have destroyed either window. The pointers then keep
    // both records readable while the handlers below run.
    const auto previousRecord = LiveRecord(previous);
    const auto record = LiveRecord(window);
    if (record)
        RecordLastActivePopup(record);
    if (previousRecord) {
        // The focus stays until the window was told, so that it can remember which of its
        // children had it (a dialog gives it back when it is activated again).
        const bool minimised = (GetWindowLongPtrW(previous, GWL_STYLE) & WS_MINIMIZE) != 0;
        platform::NotifyWindow(previous, WM_NCACTIVATE, FALSE, 0);
        platform::NotifyWindow(previous, WM_ACTIVATE, MAKELONG(WA_INACTIVE, minimised ? 1 : 0),
                               reinterpret_cast<LPARAM>(window));
    }
    HWND lostFocus = nullptr;
    {
        std::lock_guard guard(state.lock);
        // Tested again after the handlers ran: a focus that one of them moved outside the old
        // window is left alone.
        if (previous != nullptr && IsSameOrAncestor(previous, state.focus))
            lostFocus = std::exchange(state.focus, nullptr);
    }
    const DWORD previousThread = previousRecord ? previousRecord->threadId : 0;
    const DWORD thread = record ? record->threadId : 0;
    // Windows of one thread switching among themselves get no WM_ACTIVATEAPP. Thread 0 stands for
    // "no window", so its side is skipped.
    if (announce && previousThread != thread) {
        if (previousThread != 0)
            SendActivateApp(previousThread, FALSE, thread);
        if (thread != 0)
            SendActivateApp(thread, TRUE, previousThread);
    }
    if (lostFocus != nullptr)
        platform::NotifyWindow(lostFocus, WM_KILLFOCUS, 0, 0);
    if (record) {
        // The desktop's focus follows; raising alone does not ask for it.
        if (const auto presenter = platform::GetWindowPresenter(); presenter && record->parent == nullptr)
            presenter->WindowActivated(window);
        // Raised before it is told, so its handlers already find it on top.
        BringWindowToTop(window);
        const bool minimised = (GetWindowLongPtrW(window, GWL_STYLE) & WS_MINIMIZE) != 0;
        platform::NotifyWindow(window, WM_NCACTIVATE, TRUE, 0);
        // The high word tells whether the window is minimised; DefaultInputProcedure reads it and
        // gives such a window no focus.
        platform::NotifyWindow(window, WM_ACTIVATE, MAKELONG(how, minimised ? 1 : 0),
                               reinterpret_cast<LPARAM>(previous));
    }
    return true;
}

// Applies one taken message to this thread's keys. Presses outside the client area count as well,
// as they are first mapped to their client messages.
void UpdateThreadKeys(const MSG& message, const platform::InputDetail& detail)
{
    auto& keys = t_input.keys;
    if (IsKeyMessage(message.message)) {
        const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
        // Releases carry this bit too, but PressKey consults it for presses alone.
        const bool repeat = (message.lParam & KF_REPEAT_BIT) != 0;
        platform::PressKey(keys, static_cast<UINT>(message.wParam), detail.sideKey, down, repeat);
        return;
    }
    bool down = false;
    const int button = ButtonKeyOf(ClientMouseMessage(message.message), message.wParam, down);
    if (button != 0)
        platform::PressKey(keys, static_cast<UINT>(button), 0, down, false);
}

// Every top-level window of every thread.
void TellEveryThread(BOOL active)
{
    std::vector<HWND> windows;
    {
        std::shared_lock guard(platform::WindowLock());
        windows = platform::TopLevelOrder();
    }
    // Windows of other threads get the notice through their queues, so they may handle it after
    // this function has returned.
    for (HWND window : windows)
        platform::NotifyWindow(window, WM_ACTIVATEAPP, static_cast<WPARAM>(active), 0);
}

}

// Does nothing unless `window` is the active one. Otherwise it looks for a successor and, failing
// that, leaves the program without an active window.
void platform::PassActivationFrom(HWND window)
{
    auto& state = TheInputState();
    {
        std::lock_guard guard(state.lock);
        if (window == nullptr || state.active != window)
            return;
    }
    HWND successor = nullptr;
    {
        std::shared_lock guard(WindowLock());
        const auto record = LookUpWindowUnlocked(window);
        // The masked comparison asks two things at once: visible must be set and disabled must
        // not. A window being destroyed is ruled out, as it would lose the activation again at
        // once.
        const auto usable = [&](const std::shared_ptr<WindowRecord>& other) {
            return other && other->handle != window && !other->messageOnly && other->parent == nullptr
                   && !other->destroying && (other->style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE
                   && record && other->threadId == record->threadId;
        };
        // The owner has precedence, so closing a dialog returns to the window that opened it;
        // otherwise the topmost usable window of the same thread is taken.
        if (record && usable(LookUpWindowUnlocked(record->owner))) {
            successor = record->owner;
        } else {
            for (HWND handle : TopLevelOrder()) {
                if (usable(LookUpWindowUnlocked(handle))) {
                    successor = handle;
                    break;
                }
            }
        }
    }
    // When a hook refuses the successor, control goes on below as if there were none.
    if (successor != nullptr && Activate(successor, WA_ACTIVE))
        return;
    // Nobody takes over: the window is told it lost the activation, and the focus goes with it.
    {
        std::lock_guard guard(state.lock);
        // Checked again because the hook or a handler may have moved the activation during the
        // attempt; the newer choice then stands.
        if (state.active != window)
            return;
        state.active = nullptr;
        if (state.foreground == window)
            state.foreground = nullptr;
    }
    NotifyWindow(window, WM_NCACTIVATE, FALSE, 0);
    NotifyWindow(window, WM_ACTIVATE, WA_INACTIVE, 0);
    // Cleared after WM_ACTIVATE was sent, so the window can still see during that message which
    // child had the focus.
    HWND focus = nullptr;
    {
        std::lock_guard guard(state.lock);
        if (IsSameOrAncestor(window, state.focus))
            focus = std::exchange(state.focus, nullptr);
    }
    if (focus != nullptr)
        NotifyWindow(focus, WM_KILLFOCUS, 0, 0);
}

// Losing the activation stores the active window in `dormant` and clears the rest; gaining it
// brings that window back. The two calls are meant to alternate: a second loss in a row finds no
// active window and stores null.
void platform::DeliverApplicationActivation(bool active)
{
    auto& state = TheInputState();
    if (!active) {
        HWND previous;
        {
            std::lock_guard guard(state.lock);
            previous = state.active;
            // Stored in the same locked step that clears the active window, so no other thread
            // sees the one without the other.
            state.dormant = previous;
            state.active = state.foreground = nullptr;
        }
        if (previous != nullptr) {
            NotifyWindow(previous, WM_NCACTIVATE, FALSE, 0);
            NotifyWindow(previous, WM_ACTIVATE, WA_INACTIVE, 0);
        }
        HWND focus;
        {
            std::lock_guard guard(state.lock);
            // The focus is taken whichever window it is in, after the active window was told of
            // its loss.
            focus = std::exchange(state.focus, nullptr);
        }
        if (focus != nullptr)
            NotifyWindow(focus, WM_KILLFOCUS, 0, 0);
        TellEveryThread(FALSE);
        return;
    }
    HWND dormant;
    {
        std::lock_guard guard(state.lock);
        // Taken out, so that another activation without a loss in between restores nothing.
        dormant = std::exchange(state.dormant, nullptr);
    }
    TellEveryThread(TRUE);
    if (dormant == nullptr || !IsWindow(dormant))
        return;
    bool activeAgain = false;
    {
        std::lock_guard guard(state.lock);
        // Seen after TellEveryThread, whose handlers may have activated the window themselves.
        activeAgain = state.active == dormant;
    }
    if (!activeAgain) {
        // `announce` is false because TellEveryThread has already sent WM_ACTIVATEAPP to the
        // windows of every thread.
        Activate(dormant, WA_ACTIVE, false);
        return;
    }
    // The program activated the window again while it lacked the focus. The notice of the loss
    // went to the window's queue from this thread, and may have reached the window after the
    // activation it had meanwhile: it is told once more that it is active.
    const bool minimised = (GetWindowLongPtrW(dormant, GWL_STYLE) & WS_MINIMIZE) != 0;
    NotifyWindow(dormant, WM_NCACTIVATE, TRUE, 0);
    NotifyWindow(dormant, WM_ACTIVATE, MAKELONG(WA_ACTIVE, minimised ? 1 : 0), 0);
}

// Serves both the shared table, for which the caller holds the state's lock, and the thread's own
// one. Starting at 0x00, a press gives 0x81, the release 0x01, the next press 0x80 and its release
// 0x00, so bit 0x01 tells on from off for keys such as Caps Lock.
void platform::PressKey(std::array<BYTE, 256>& keys, UINT generic, UINT side, bool down, bool repeat)
{
    const auto press = [&](UINT key, bool pressed) {
        if (key == 0 || key > 0xFF)
            return;
        if (pressed) {
            // A key that is already held does not flip again, even when the repeat flag is
            // missing.
            if (!repeat && (keys[key] & 0x80) == 0)
                keys[key] ^= 0x01;
            keys[key] |= 0x80;
        } else {
            keys[key] &= static_cast<BYTE>(~0x80);
        }
    };
    if (side == 0) {
        press(generic, down);
        return;
    }
    press(side, down);
    // The right key's code follows the left one's, so left + 1 is its partner. With both Shifts
    // held, releasing the left one leaves VK_SHIFT down until the right one goes up too.
    const UINT left = generic == VK_SHIFT ? VK_LSHIFT : generic == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
    press(generic, ((keys[left] | keys[left + 1]) & 0x80) != 0);
}

platform::InputState& platform::TheInputState()
{
    // Allocated once and not destroyed, so threads or destructors that run while the program ends
    // can still use the state and its lock.
    static InputState& state = *new InputState;
    return state;
}

POINT platform::CursorPosition()
{
    // A host that knows the cursor better than the records delivered answers for it.
    POINT point{};
    // The host is asked before the state's lock is taken, so it may call back into input
    // functions.
    if (const auto presenter = GetWindowPresenter(); presenter && presenter->CursorPosition(point))
        return point;
    auto& state = TheInputState();
    std::lock_guard guard(state.lock);
    return state.cursor;
}

// Empties the shared state without notifying a window. Of the per-thread states it clears the
// calling thread's alone, since the others cannot be reached from here.
void platform::ResetInputState()
{
    auto& state = TheInputState();
    std::lock_guard guard(state.lock);
    state.cursor = POINT{};
    state.keys.fill(0);
    state.capture = state.focus = state.active = state.foreground = state.dormant = nullptr;
    state.cursorShape = nullptr;
    state.lastPress = InputState::Press{};
    state.tracked = state.pointerWindow = state.hovered = nullptr;
    state.trackFlags = 0;
    state.pointerInClient = false;
    t_input = ThreadInput{};
}

// Clears each place that holds the handle, without sending messages, so that a later window given
// the same handle value does not inherit focus, capture or tracking.
void platform::ForgetInputWindow(HWND window)
{
    auto& state = TheInputState();
    std::lock_guard guard(state.lock);
    // The last press is among them, so a press on the old window cannot pair up with one on a new
    // window into a double click.
    for (HWND* slot : {&state.capture, &state.focus, &state.active, &state.foreground, &state.dormant, &state.tracked,
                       &state.pointerWindow, &state.lastPress.window, &state.hovered}) {
        if (*slot == window)
            *slot = nullptr;
    }
}

// On the window's own thread the procedure runs at once and its answer is returned. For another
// thread the message is queued without waiting and the answer is 0. lParam must therefore not
// point to memory of the caller that may be gone by then; the callers here pass handles, thread
// ids and flags.
LRESULT platform::NotifyWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto record = LiveRecord(window);
    if (!record)
        return 0;
    if (record->threadId == GetCurrentThreadId())
        return SendToWindow(window, message, wParam, lParam, true);
    auto sent = std::make_shared<SentMessage>();
    sent->window = window;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    record->queue->Send(std::move(sent));
    return 0;
}

// The caller holds the window lock. `client` is measured from the window's own corner: a top-level
// window at 100,100 with its client area at 8,30 answers 108,130.
bool platform::ClientOriginUnlocked(const WindowRecord& record, POINT& origin)
{
    if (record.messageOnly)
        return false;
    if (!WindowOriginUnlocked(record, origin))
        return false;
    origin.x += record.client.left;
    origin.y += record.client.top;
    return true;
}

bool platform::WindowOriginUnlocked(const WindowRecord& record, POINT& origin)
{
    if (record.messageOnly)
        return false;
    // A child lies in its parent's client area.
    origin = POINT{record.rect.left, record.rect.top};
    // Adds each parent's position and client offset on the way up. A child at 10,10 in a parent at
    // 100,100 with its client area at 8,30 lies at 118,140 on the screen.
    for (auto up = LookUpWindowUnlocked(record.parent); up; up = LookUpWindowUnlocked(up->parent)) {
        origin.x += up->rect.left + up->client.left;
        origin.y += up->rect.top + up->client.top;
    }
    return true;
}

void platform::RememberRetrievedMessage(const MSG& message)
{
    t_input.lastRetrieved = message;
}

// Runs on the thread that takes the message and applies its effects. It answers false when a
// keyboard hook takes the key, when the window eats the activating press, or when the window is
// gone afterwards. Messages other than keys and mouse pass through untouched.
bool platform::TakeInputMessage(MSG& message, InputDetail& detail)
{
    if (IsKeyMessage(message.message)) {
        // The hook comes before the update, so a key it takes changes neither GetKeyState nor the
        // text waiting for TranslateMessage.
        if (CallHookChain(WH_KEYBOARD, HC_ACTION, message.wParam, message.lParam) != 0)
            return false;
        UpdateThreadKeys(message, detail);
        t_input.lastKey = message;
        // Replaces the text of the previous key even when that was not translated, so old
        // characters cannot turn up under a new key.
        t_input.characters = std::move(detail.characters);
        return true;
    }
    if (!IsMouseMessage(message.message))
        return true;
    UpdateThreadKeys(message, detail);
    // Wheels neither activate a window nor set the cursor.
    if (IsWheel(message.message))
        return true;
    const UINT clientMessage = ClientMouseMessage(message.message);
    const bool client = clientMessage == message.message;
    // A client message that came without a hit code is treated as a hit in the client area.
    const LRESULT hit = client && detail.hitCode == HTNOWHERE ? HTCLIENT : detail.hitCode;
    bool eat = false;
    HWND capture;
    HWND active;
    {
        auto& state = TheInputState();
        std::lock_guard guard(state.lock);
        capture = state.capture;
        active = state.active;
    }
    if (IsPress(clientMessage)) {
        const HWND root = RootOf(message.hwnd);
        // A press in the window that is active already asks nothing and cannot be eaten.
        if (root != nullptr && root != active) {
            const LRESULT answer = SendMessageW(message.hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root),
                                                MAKELONG(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
            const bool noActivate = (GetWindowLongPtrW(root, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0;
            // An answer of 0 counts as consent. WS_EX_NOACTIVATE on the top-level window overrides
            // any consent.
            if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT || answer == 0) && !noActivate)
                Activate(root, WA_CLICKACTIVE);
            // Eating is a separate matter from activating: MA_ACTIVATEANDEAT activates and still
            // drops the press.
            eat = answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
        }
    }
    // While a window holds the capture the cursor shape is left to it. The window is tested
    // because the activation above ran handlers that may have destroyed it.
    if (capture == nullptr && IsWindow(message.hwnd)) {
        SendMessageW(message.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(message.hwnd),
                     MAKELONG(static_cast<WORD>(hit), static_cast<WORD>(clientMessage)));
    }
    return !eat && IsWindow(message.hwnd);
}

// True means the message was dealt with and `result` is its answer; false leaves it to the caller,
// with `result` set to 0.
bool platform::DefaultInputProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_NCHITTEST: {
        // The halves are widened through SHORT, so 0xFFFB becomes -5 and points left of or above
        // the origin survive.
        const POINT point{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                          static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
        result = DefaultHitTest(window, point);
        return true;
    }
    case WM_SETCURSOR: {
        const auto record = LookUpWindow(window);
        if (!record)
            return true;
        HWND parent;
        {
            std::shared_lock guard(WindowLock());
            parent = record->parent;
        }
        // Parents are asked before the window sets its own cursor. As each parent's default
        // handling asks its own parent first, the outermost window has the first say, and a
        // nonzero answer ends the matter.
        if (parent != nullptr && SendMessageW(parent, WM_SETCURSOR, wParam, lParam) != 0) {
            result = TRUE;
            return true;
        }
        const auto hit = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        // The class cursor applies to the client area alone; elsewhere a border may supply a
        // sizing cursor. If neither fits, the answer stays 0 and the cursor stays as it was.
        if (hit == HTCLIENT && record->windowClass->cursor != nullptr) {
            SetCursor(record->windowClass->cursor);
            result = TRUE;
        } else if (const HCURSOR sizing = SizingCursor(hit)) {
            SetCursor(sizing);
            result = TRUE;
        }
        return true;
    }
    case WM_MOUSEACTIVATE: {
        // Only a child asks GetParent, because for a pop-up that function answers the owner, which
        // has no say here.
        const HWND parent = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(window) : nullptr;
        if (parent != nullptr) {
            result = SendMessageW(parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (result != 0)
                return true;
        }
        result = MA_ACTIVATE;
        return true;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        // Unhandled wheels climb to the parent.
        const HWND parent = (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(window) : nullptr;
        if (parent != nullptr)
            result = SendMessageW(parent, message, wParam, lParam);
        return true;
    }
    case WM_ACTIVATE:
        // A minimised window is activated without taking the focus.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
            SetFocus(window);
        return true;
    // EnableWindow sends this before it disables a window, and so ends a capture that the window
    // holds.
    case WM_CANCELMODE:
        if (GetCapture() == window)
            ReleaseCapture();
        return true;
    case WM_SYSKEYDOWN: {
        // Alt+F4 that nothing took as a shortcut closes the top-level window of the key's
        // window, as the close item of its system menu would.
        constexpr LPARAM kAltDown = LPARAM{1} << 29;
        if (wParam != VK_F4 || (lParam & kAltDown) == 0)
            return false;
        HWND top = window;
        // The style is tested on each step, so the climb stops at the top-level window and does
        // not go on to its owner.
        while ((GetWindowLongPtrW(top, GWL_STYLE) & WS_CHILD) != 0 && GetParent(top) != nullptr)
            top = GetParent(top);
        SendMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    default:
        return false;
    }
}

// Hands out the text stored with the last key this thread took, and once only: a second call for
// the same message finds no characters and answers FALSE.
BOOL TranslateMessage(const MSG* message)
{
    if (message == nullptr || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return FALSE;
    const MSG& last = t_input.lastKey;
    // All these fields must match, so a message the program made up or kept from an earlier key
    // produces no text.
    if (last.hwnd != message->hwnd || last.message != message->message || last.wParam != message->wParam
        || last.lParam != message->lParam || last.time != message->time || t_input.characters.empty())
        return FALSE;
    const UINT character = message->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    const std::wstring characters = std::move(t_input.characters);
    // A moved-from string may hold anything, so it is emptied explicitly; the test for empty text
    // above relies on it.
    t_input.characters.clear();
    // The characters carry the key's time and place, so GetMessageTime answers when they were
    // typed, not when they were translated.
    const auto record = platform::LookUpWindow(message->hwnd);
    if (!record)
        return FALSE;
    // Posted in typing order to the window's queue, each with the key's own lParam. One key may
    // yield several characters.
    for (const wchar_t typed : characters)
        record->queue->Post(MSG{message->hwnd, character, static_cast<WPARAM>(typed), message->lParam, message->time,
                                message->pt});
    return TRUE;
}

// Answers from the messages this thread has taken, so it fits the message being handled and not
// the present moment. A held and toggled key, stored as 0x81, gives 0x8001, which is negative as a
// SHORT; a merely toggled one gives 1.
SHORT GetKeyState(int virtualKey)
{
    if (virtualKey <= 0 || virtualKey > 0xFF)
        return 0;
    const BYTE value = t_input.keys[static_cast<std::size_t>(virtualKey)];
    return static_cast<SHORT>(((value & 0x80) != 0 ? 0x8000 : 0) | (value & 0x01));
}

// Reads the shared table, which DeliverInput updates before a thread takes the message, and so may
// be ahead of GetKeyState. The fallback reports the held bit but not the toggle bit.
SHORT GetAsyncKeyState(int virtualKey)
{
    if (virtualKey <= 0 || virtualKey > 0xFF)
        return 0;
    // A host that knows the keys better than the records delivered answers for them.
    SHORT answer = 0;
    if (const auto presenter = platform::GetWindowPresenter(); presenter && presenter->AsyncKeyState(virtualKey, answer))
        return answer;
    auto& state = platform::TheInputState();
    std::lock_guard guard(state.lock);
    return static_cast<SHORT>((state.keys[static_cast<std::size_t>(virtualKey)] & 0x80) != 0 ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* keyState)
{
    if (keyState == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Copies this thread's table; the caller must provide room for 256 bytes.
    std::copy(t_input.keys.begin(), t_input.keys.end(), keyState);
    return TRUE;
}

BOOL GetCursorPos(POINT* point)
{
    if (point == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *point = platform::CursorPosition();
    return TRUE;
}

// Changes the stored position and tells the host, but queues no mouse message itself.
BOOL SetCursorPos(int x, int y)
{
    {
        auto& state = platform::TheInputState();
        std::lock_guard guard(state.lock);
        state.cursor = POINT{x, y};
    }
    // Told after the lock is left: the host may call back into the window manager.
    if (const auto presenter = platform::GetWindowPresenter())
        presenter->CursorMoved(POINT{x, y});
    return TRUE;
}

// Gives the screen point of the last message taken, not the present cursor. Each half must be
// widened with its sign.
DWORD GetMessagePos()
{
    return MAKELONG(static_cast<WORD>(t_input.lastRetrieved.pt.x), static_cast<WORD>(t_input.lastRetrieved.pt.y));
}

// The time turns negative in the upper half of its range, so compare two times by their
// difference.
LONG GetMessageTime()
{
    return static_cast<LONG>(t_input.lastRetrieved.time);
}

// In milliseconds; DeliverMouse measures the gap between two presses against it.
UINT GetDoubleClickTime()
{
    return 500;
}

namespace {

// Puts `window` into a slot of the input state; answers what was there.
HWND ExchangeSlot(HWND platform::InputState::*slot, HWND window)
{
    // Swapping under one lock makes sure that of two threads changing a slot, each gets the window
    // it really replaced, so no loser is told twice.
    auto& state = platform::TheInputState();
    std::lock_guard guard(state.lock);
    return std::exchange(state.*slot, window);
}

}

// Accepts a window of the calling thread alone. Null is returned both on failure and when nothing
// was captured before; on failure the last error is set.
HWND SetCapture(HWND window)
{
    if (!OwnRecord(window))
        return nullptr;
    const HWND previous = ExchangeSlot(&platform::InputState::capture, window);
    if (previous != nullptr && previous != window)
        platform::NotifyWindow(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    // Capturing the same window again tells neither the window nor the host.
    if (previous != window) {
        if (const auto presenter = platform::GetWindowPresenter())
            presenter->CaptureChanged(window);
    }
    return previous;
}

BOOL ReleaseCapture()
{
    // The slot is emptied before the notice, so a WM_CAPTURECHANGED handler that releases again
    // finds nothing and does not loop.
    const HWND previous = ExchangeSlot(&platform::InputState::capture, nullptr);
    if (previous != nullptr) {
        platform::NotifyWindow(previous, WM_CAPTURECHANGED, 0, 0);
        if (const auto presenter = platform::GetWindowPresenter())
            presenter->CaptureChanged(nullptr);
    }
    return TRUE;
}

namespace {

// The window of a global slot when it belongs to the calling thread.
HWND OwnSlot(HWND platform::InputState::*slot)
{
    auto& state = platform::TheInputState();
    HWND window;
    {
        std::lock_guard guard(state.lock);
        window = state.*slot;
    }
    // A window of another thread is answered as null: focus, capture and active window are kept
    // once for the process, but each thread sees just its own.
    const auto record = LiveRecord(window);
    return record && record->threadId == GetCurrentThreadId() ? window : nullptr;
}

}

HWND GetCapture()
{
    return OwnSlot(&platform::InputState::capture);
}

// Clearing with null skips the checks and the activation. For a window, its top-level window is
// activated first if needed, which may itself move the focus; the state is therefore read again
// before it is changed.
HWND SetFocus(HWND window)
{
    auto& state = platform::TheInputState();
    if (window == nullptr) {
        const HWND previous = ExchangeSlot(&platform::InputState::focus, nullptr);
        if (previous != nullptr)
            platform::NotifyWindow(previous, WM_KILLFOCUS, 0, 0);
        return previous;
    }
    // A window under a disabled parent cannot take the focus. This refusal leaves the last error
    // alone, while OwnRecord sets it.
    if (!OwnRecord(window) || !IsEnabledChain(window))
        return nullptr;
    const HWND root = RootOf(window);
    HWND active;
    HWND before;
    {
        std::lock_guard guard(state.lock);
        active = state.active;
        before = state.focus;
    }
    // Activating the top-level window may focus it on the way: the answer is the focus before.
    if (root != active && !Activate(root, WA_ACTIVE))
        return nullptr;
    HWND previous;
    {
        std::lock_guard guard(state.lock);
        // The WM_ACTIVATE handler may have given `window` the focus already; then its messages
        // were sent and nothing is left to do.
        previous = state.focus;
        if (previous == window)
            return before;
        // Written before both notices, so GetFocus already answers the new window inside
        // WM_KILLFOCUS.
        state.focus = window;
    }
    if (previous != nullptr)
        platform::NotifyWindow(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    platform::NotifyWindow(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    // After an activation `previous` is often null, because Activate took the focus from the old
    // window. If X had it before, the caller still gets X through `before`.
    return root != active ? before : previous;
}

HWND GetFocus()
{
    return OwnSlot(&platform::InputState::focus);
}

// For a child the top-level window above it is activated. Null means failure or that no window was
// active before.
HWND SetActiveWindow(HWND window)
{
    const auto record = OwnRecord(window);
    if (!record)
        return nullptr;
    HWND previous;
    {
        auto& state = platform::TheInputState();
        std::lock_guard guard(state.lock);
        // Not filtered by thread, so the answer may be another thread's window, unlike that of
        // GetActiveWindow.
        previous = state.active;
    }
    const HWND root = RootOf(window);
    if (!Activate(root, WA_ACTIVE))
        return nullptr;
    return previous;
}

HWND GetActiveWindow()
{
    return OwnSlot(&platform::InputState::active);
}

// Works for windows of any thread, since it checks existence and not ownership. The host is asked
// just when the foreground would really change.
BOOL SetForegroundWindow(HWND window)
{
    if (!LiveRecord(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const HWND root = RootOf(window);
    // A desktop may refuse to hand the foreground to a program that does not hold it.
    if (root != GetForegroundWindow()) {
        if (const auto presenter = platform::GetWindowPresenter();
            presenter && !presenter->AllowsForegroundChange(root))
            return FALSE;
    }
    return Activate(root, WA_ACTIVE) ? TRUE : FALSE;
}

// Answers the window whichever thread it belongs to.
HWND GetForegroundWindow()
{
    auto& state = platform::TheInputState();
    std::lock_guard guard(state.lock);
    return state.foreground;
}

// Returns whether the window was disabled before the call, not whether the call succeeded. Without
// a change of state no message is sent.
BOOL EnableWindow(HWND window, BOOL enable)
{
    const auto record = LiveRecord(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    bool wasDisabled;
    {
        std::shared_lock guard(platform::WindowLock());
        wasDisabled = (record->style & WS_DISABLED) != 0;
    }
    if (enable != FALSE && wasDisabled) {
        {
            std::unique_lock guard(platform::WindowLock());
            record->style &= ~WS_DISABLED;
        }
        SendMessageW(window, WM_ENABLE, TRUE, 0);
    } else if (enable == FALSE && !wasDisabled) {
        // Sent while the window is still enabled, so that it can end a capture or other mode
        // before input stops reaching it.
        SendMessageW(window, WM_CANCELMODE, 0, 0);
        {
            std::unique_lock guard(platform::WindowLock());
            record->style |= WS_DISABLED;
        }
        auto& state = platform::TheInputState();
        HWND focus;
        {
            std::lock_guard guard(state.lock);
            focus = state.focus;
        }
        if (IsSameOrAncestor(window, focus)) {
            {
                std::lock_guard guard(state.lock);
                // The family test above ran without the lock, so the slot is compared again; a
                // focus that moved meanwhile is not wiped out.
                if (state.focus == focus)
                    state.focus = nullptr;
            }
            platform::NotifyWindow(focus, WM_KILLFOCUS, 0, 0);
        }
        // Comes last, when the window is disabled and its focus has been taken away.
        SendMessageW(window, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own style alone: a child of a disabled parent still counts as enabled.
BOOL IsWindowEnabled(HWND window)
{
    const auto record = LiveRecord(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    std::shared_lock guard(platform::WindowLock());
    return (record->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

// Serves three requests by flag: query fills in the structure, cancel ends tracking, and otherwise
// tracking begins. One window at a time is tracked for leaving, so a new request replaces the
// earlier one.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track)
{
    if (track == nullptr || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto& state = platform::TheInputState();
    if ((track->dwFlags & TME_QUERY) != 0) {
        std::lock_guard guard(state.lock);
        // Leave tracking is reported first. Hover is added when it concerns the same window, or
        // stands alone when no leave is tracked.
        track->hwndTrack = state.tracked != nullptr ? state.tracked : state.hovered;
        track->dwFlags = state.tracked != nullptr ? state.trackFlags : 0;
        track->dwHoverTime = 0;
        if (state.hovered != nullptr && state.hovered == track->hwndTrack) {
            track->dwFlags |= TME_HOVER | (state.hoverNonClient ? TME_NONCLIENT : 0);
            track->dwHoverTime = state.hoverTime;
        }
        return TRUE;
    }
    if (!LiveRecord(track->hwndTrack)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const bool nonClient = (track->dwFlags & TME_NONCLIENT) != 0;
    const bool hover = (track->dwFlags & TME_HOVER) != 0;
    if ((track->dwFlags & TME_CANCEL) != 0) {
        if (hover)
            platform::CancelHover(track->hwndTrack, nonClient);
        // A request to cancel hover alone leaves the leave tracking in place.
        if (hover && (track->dwFlags & TME_LEAVE) == 0)
            return TRUE;
        std::lock_guard guard(state.lock);
        // Window and part must both match: cancelling client tracking does not end non-client
        // tracking of the same window.
        if (state.tracked == track->hwndTrack && (state.trackFlags & TME_NONCLIENT) == (track->dwFlags & TME_NONCLIENT))
            state.tracked = nullptr;
        return TRUE;
    }
    bool over = false;
    {
        std::lock_guard guard(state.lock);
        // Unequal flags mean the pointer is in the part asked for: a client request has nonClient
        // false, which differs from pointerInClient when that is true.
        over = state.pointerWindow == track->hwndTrack && state.pointerInClient != nonClient;
    }
    // A pointer that is not over the window never rests on it.
    if (hover && over)
        platform::TrackHover(track->hwndTrack, nonClient, track->dwHoverTime);
    bool leftAlready = false;
    {
        std::lock_guard guard(state.lock);
        if ((track->dwFlags & TME_LEAVE) == 0)
            return TRUE;
        if (over) {
            state.tracked = track->hwndTrack;
            // TME_NONCLIENT is kept because DeliverMouse reads it to choose the part and the leave
            // message.
            state.trackFlags = track->dwFlags & (TME_LEAVE | TME_NONCLIENT);
        } else {
            leftAlready = true;
        }
    }
    // Tracking a window the pointer is not over reports the leave at once.
    if (leftAlready)
        PostMessageW(track->hwndTrack, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    return TRUE;
}

// The host hears of a real change alone, after the lock is left; setting the same shape on every
// mouse move costs it nothing.
HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR previous;
    {
        auto& state = platform::TheInputState();
        std::lock_guard guard(state.lock);
        previous = std::exchange(state.cursorShape, cursor);
    }
    if (previous != cursor) {
        if (const auto presenter = platform::GetWindowPresenter())
            presenter->CursorSet(cursor);
    }
    return previous;
}

int ShowCursor(BOOL show)
{
    // One change at a time from the count to the host: two threads crossing 0 the other way
    // round must not leave the host with the older word.
    static std::mutex changing;
    // Held while the host is told, so CursorShown must not call ShowCursor on the same thread:
    // this mutex cannot be taken twice.
    std::lock_guard order(changing);
    int count = 0;
    bool crossed = false;
    {
        auto& state = platform::TheInputState();
        std::lock_guard guard(state.lock);
        // The cursor shows while the count is 0 or more. From 0, hiding gives -1 and tells the
        // host; hiding again gives -2 silently; two shows lead back to 0, and only the second
        // tells the host.
        const bool shownBefore = state.cursorDisplayCount >= 0;
        state.cursorDisplayCount += show ? 1 : -1;
        count = state.cursorDisplayCount;
        crossed = shownBefore != (count >= 0);
    }
    // The hosts hear only when the cursor appears or disappears.
    if (crossed) {
        if (const auto presenter = platform::GetWindowPresenter())
            presenter->CursorShown(count >= 0);
    }
    return count;
}

HCURSOR GetCursor()
{
    auto& state = platform::TheInputState();
    std::lock_guard guard(state.lock);
    return state.cursorShape;
}

namespace {

// Moves a point by a window's client origin, forwards (client to screen) or back.
BOOL ShiftByClientOrigin(HWND window, POINT* point, LONG direction)
{
    const auto record = LiveRecord(window);
    std::shared_lock guard(platform::WindowLock());
    POINT origin{};
    // On failure the point stays as it was. An unknown window and a null point or message-only
    // window are told apart by the last error.
    if (!record || point == nullptr || !platform::ClientOriginUnlocked(*record, origin)) {
        SetLastError(record ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // With a client origin of 108,130 the client point 5,5 becomes 113,135, and direction -1 turns
    // it back.
    point->x += direction * origin.x;
    point->y += direction * origin.y;
    return TRUE;
}

}

BOOL ClientToScreen(HWND window, POINT* point)
{
    return ShiftByClientOrigin(window, point, 1);
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    return ShiftByClientOrigin(window, point, -1);
}

// A null window stands for the screen, whose origin stays 0,0. Both origins are found before a
// point is changed, so a failure leaves the points untouched.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    POINT fromOrigin{};
    POINT toOrigin{};
    for (const auto& [window, origin] : {std::pair{from, &fromOrigin}, std::pair{to, &toOrigin}}) {
        if (window == nullptr)
            continue;
        const auto record = LiveRecord(window);
        std::shared_lock guard(platform::WindowLock());
        if (!record || !platform::ClientOriginUnlocked(*record, *origin)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
    }
    // One shift serves for all points: from a client origin of 108,130 to one of 100,100 each
    // point moves by 8,30.
    const LONG dx = fromOrigin.x - toOrigin.x;
    const LONG dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // A shift of nothing also returns 0, so the error is cleared to let callers tell that from a
    // failure.
    SetLastError(ERROR_SUCCESS);
    return static_cast<int>(MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy)));
}

// Undoes the packing of mouse messages: LOWORD and HIWORD yield unsigned halves, and the cast to
// SHORT restores negative coordinates.
POINT platform::PointFromLParam(LPARAM lParam)
{
    return POINT{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                 static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
}

// Asks the calling thread's view of the keys, so within a handler it fits the message being
// handled.
bool platform::KeyHeld(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}
