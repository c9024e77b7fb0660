#include "views/base/ViewMouseHooks.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "views/base/CBaseView.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <array>
#include <utility>

namespace {

// The calling thread's set: both hooks and the leave timer, and what the keyboard hook keeps
// between key events. Each GUI thread has its own.
struct ThreadHooks {
    HHOOK message = nullptr;
    HHOOK keyboard = nullptr;
    // Unhooked by the removal when set; nothing sets it.
    HHOOK spare = nullptr;
    UINT_PTR leaveTimer = 0;
    // The message hook peeks at the queue; what the peek serves must not route again.
    bool inHook = false;
    bool controlAlone = false;
    bool shiftAlone = false;
    bool escapeAlone = false;
};

thread_local ThreadHooks t_hooks;

using HookKeyTable = std::array<BYTE, 256>;

bool IsHookKeyDown(const HookKeyTable& keys, int key)
{
    return (keys[static_cast<std::size_t>(key)] & 0x80) != 0;
}

// A virtual key and the bit it sets while held.
struct KeyBit {
    int key;
    std::uint32_t bit;
};

// The bits of the held keys of `bits`, read from the calling thread's keyboard state; 0 when that
// state cannot be read.
template <std::size_t N>
std::uint32_t HeldKeyBits(const KeyBit (&bits)[N])
{
    HookKeyTable keys{};
    if (!::GetKeyboardState(keys.data()))
        return 0;
    std::uint32_t held = 0;
    for (const KeyBit& entry : bits)
        if (IsHookKeyDown(keys, entry.key))
            held |= entry.bit;
    return held;
}

// The left and right codes of the modifiers: the generic codes stand for them.
bool IsModifierSideCode(int key)
{
    return key >= VK_LSHIFT && key <= VK_RMENU;
}

// `key` is down and no key with a higher code is.
bool IsKeyDownAlone(const HookKeyTable& keys, int key)
{
    if (!IsHookKeyDown(keys, key))
        return false;
    for (int other = key + 1; other < 256; ++other)
        if (!IsModifierSideCode(other) && IsHookKeyDown(keys, other))
            return false;
    return true;
}

// The thread's key table as this key event leaves it: the hook runs before the thread's own
// state takes the event in.
[[nodiscard]] bool ReadKeysAfterEvent(WPARAM key, bool press, HookKeyTable& keys)
{
    if (!::GetKeyboardState(keys.data()))
        return false;
    if (key < keys.size()) {
        BYTE& state = keys[key];
        state = static_cast<BYTE>(press ? (state | 0x80) : (state & ~0x80));
    }
    return true;
}

// The frame the keyboard hook serves: the thread's own frame, else the application's main frame.
CGenericFrameWnd* KeyboardFrame()
{
    if (auto* frame = dynamic_cast<CGenericFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd()))
        return frame;
    CQuenryApp* application = CQuenryApp::Get();
    return application != nullptr ? dynamic_cast<CGenericFrameWnd*>(application->GetMainFrame()) : nullptr;
}

// The keyboard focus lies in a view, or in the window of working areas that holds them.
bool FocusIsInViews()
{
    for (HWND window = ::GetFocus(); window != nullptr; window = ::GetParent(window)) {
        CWnd* object = CWnd::FromHandlePermanent(window);
        if (dynamic_cast<CBaseView*>(object) != nullptr || dynamic_cast<CWorkingAreaWnd*>(object) != nullptr)
            return true;
    }
    return false;
}

void SendWhenNotModal(const CGenericFrameWnd& frame, NotificationCode code)
{
    if (!frame.InModalState())
        NotificationManagerHolder::Get().Send(code);
}

void UpdateAloneState(bool& stored, bool now, const CGenericFrameWnd& frame, NotificationCode began,
                      NotificationCode ended)
{
    if (stored == now)
        return;
    stored = now;
    SendWhenNotModal(frame, now ? began : ended);
}

// The mouse has left the current view when the window under the cursor is not the view itself;
// a view holding the capture keeps the mouse.
void RunLeaveCheck()
{
    CBaseView* view = CBaseView::GetCurrentView();
    if (view == nullptr || ::GetCapture() != nullptr)
        return;
    POINT cursor{0, 0};
    if (!::GetCursorPos(&cursor))
        return;
    if (::IsWindow(view->GetSafeHwnd()) && SUCCEEDED(view->HitTestScreenPoint(cursor)))
        return;
    view->LeaveCurrentView();
}

// A mouse move is stale when a later mouse message for its window waits in the queue, unless a
// fresh key press waits ahead of that message: the key must see the mouse where the user left it.
bool IsStaleMove(const MSG& move)
{
    MSG mouse{};
    if (!::PeekMessageW(&mouse, move.hwnd, WM_MOUSEMOVE, WM_MOUSEHWHEEL, PM_NOREMOVE))
        return false;
    MSG key{};
    if (!::PeekMessageW(&key, nullptr, WM_KEYDOWN, WM_KEYLAST, PM_NOREMOVE))
        return true;
    const bool mouseFirst = static_cast<LONG>(mouse.time - key.time) < 0;
    const bool repeatedPress =
        (key.message == WM_KEYDOWN || key.message == WM_SYSKEYDOWN) && (key.lParam & KF_REPEAT_BIT) != 0;
    return mouseFirst || repeatedPress;
}

// Runs the peeks under the guard and puts it back however they end.
bool IsStaleMoveGuarded(const MSG& move)
{
    t_hooks.inHook = true;
    struct Release {
        ~Release() { t_hooks.inHook = false; }
    } release;
    return IsStaleMove(move);
}

}

HRESULT InstallViewMouseHooks(bool install)
{
    const DWORD thread = ::GetCurrentThreadId();
    if (install) {
        if (t_hooks.message != nullptr || t_hooks.keyboard != nullptr || t_hooks.leaveTimer != 0)
            return S_OK;
        t_hooks.message = ::SetWindowsHookExW(WH_GETMESSAGE, &ViewMouseMessageHook, nullptr, thread);
        if (t_hooks.message == nullptr)
            return E_FAIL;
        t_hooks.leaveTimer = ::SetTimer(nullptr, 0, kViewLeaveTimerPeriod, &ViewLeaveTimerProc);
        if (t_hooks.leaveTimer == 0)
            return E_FAIL;
        t_hooks.keyboard = ::SetWindowsHookExW(WH_KEYBOARD, &ViewKeyboardHook, nullptr, thread);
        return t_hooks.keyboard != nullptr ? S_OK : E_FAIL;
    }
    for (HHOOK* hook : {&t_hooks.spare, &t_hooks.message, &t_hooks.keyboard})
        if (*hook != nullptr)
            ::UnhookWindowsHookEx(std::exchange(*hook, nullptr));
    if (t_hooks.leaveTimer != 0)
        ::KillTimer(nullptr, std::exchange(t_hooks.leaveTimer, 0));
    t_hooks.controlAlone = false;
    t_hooks.shiftAlone = false;
    t_hooks.escapeAlone = false;
    return S_OK;
}

UINT_PTR GetViewLeaveTimerId()
{
    return t_hooks.leaveTimer;
}

LRESULT ViewMouseMessageHook(int code, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = ::CallNextHookEx(t_hooks.message, code, wParam, lParam);
    // A look that leaves the message queued routes nothing: its removal will.
    if (code < 0 || t_hooks.inHook || (wParam & PM_REMOVE) == 0)
        return result;
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (message == nullptr || message->message < WM_MOUSEMOVE || message->message > WM_MOUSEHWHEEL)
        return result;
    CBaseView* view = CBaseView::GetCurrentView();
    if (view == nullptr || !::IsWindow(view->GetSafeHwnd()))
        return result;
    if (const HWND capture = ::GetCapture(); capture != nullptr) {
        if (capture != view->GetSafeHwnd())
            return result;
    } else {
        RunLeaveCheck();
        view = CBaseView::GetCurrentView();
        if (view == nullptr)
            return result;
    }
    if (message->message == WM_MOUSEMOVE && CBaseView::IsMouseMoveCoalescing() && IsStaleMoveGuarded(*message)) {
        message->message = WM_NULL;
        return result;
    }
    POINT point = message->pt;
    ::ScreenToClient(view->GetSafeHwnd(), &point);
    view->RouteMouseMove(message->message, static_cast<UINT>(message->wParam), point);
    return result;
}

LRESULT ViewKeyboardHook(int code, WPARAM key, LPARAM lParam)
{
    const LRESULT result = ::CallNextHookEx(t_hooks.keyboard, code, key, lParam);
    if (code < 0)
        return result;
    CGenericFrameWnd* frame = KeyboardFrame();
    if (frame == nullptr || !::IsWindow(frame->GetSafeHwnd()) || frame->GetActivePane() == nullptr)
        return result;

    const bool press = (lParam & KF_UP_BIT) == 0;
    if (press && key != static_cast<WPARAM>(VK_CONTROL))
        if (auto* mainFrame = dynamic_cast<CMainFrame*>(frame); mainFrame != nullptr && mainFrame->IsPanePickMode())
            mainFrame->EndPanePick();

    HookKeyTable keys{};
    if (!ReadKeysAfterEvent(key, press, keys))
        return result;

    const bool altDown = IsHookKeyDown(keys, VK_MENU) || IsHookKeyDown(keys, VK_LMENU) || IsHookKeyDown(keys, VK_RMENU);
    if (press && !altDown && !frame->InModalState() && key >= static_cast<WPARAM>(VK_F2) &&
        key <= static_cast<WPARAM>(VK_F9)) {
        const auto command = static_cast<WPARAM>(ID_WL_PRESET_F2 + (key - VK_F2));
        ::SendMessageW(frame->GetSafeHwnd(), WM_COMMAND, command, 0);
    }

    if (IsKeyDownAlone(keys, VK_DELETE)) {
        if (FocusIsInViews())
            ::SendMessageW(frame->GetSafeHwnd(), WM_COMMAND, ID_DELETE, 0);
        return result;
    }

    UpdateAloneState(t_hooks.controlAlone, IsKeyDownAlone(keys, VK_CONTROL), *frame, NotificationCode::ControlKeyDown,
                     NotificationCode::ControlKeyUp);
    UpdateAloneState(t_hooks.shiftAlone, IsKeyDownAlone(keys, VK_SHIFT), *frame, NotificationCode::ShiftKeyDown,
                     NotificationCode::ShiftKeyUp);
    UpdateAloneState(t_hooks.escapeAlone, IsKeyDownAlone(keys, VK_ESCAPE), *frame, NotificationCode::EscapeKeyDown,
                     NotificationCode::EscapeKeyUp);
    return result;
}

void ViewLeaveTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    RunLeaveCheck();
}

std::uint32_t GetHotKeyModifiers()
{
    static constexpr KeyBit kBits[] = {
        {VK_SHIFT, kHotKeyShift},  {VK_CONTROL, kHotKeyControl}, {VK_MENU, kHotKeyAlt},
        {VK_LWIN, kHotKeyWindows}, {VK_RWIN, kHotKeyWindows},
    };
    return HeldKeyBits(kBits);
}

CBaseView* FindViewAtPoint(POINT screenPoint)
{
    for (HWND window = ::WindowFromPoint(screenPoint); window != nullptr; window = ::GetParent(window))
        if (auto* view = dynamic_cast<CBaseView*>(CWnd::FromHandlePermanent(window)))
            return view;
    return nullptr;
}

std::uint32_t GetKeyStateFlags()
{
    static constexpr KeyBit kBits[] = {
        {VK_LBUTTON, kKeyStateLeftButton},
        {VK_RBUTTON, kKeyStateRightButton},
        {VK_SHIFT, kKeyStateShift},
        {VK_CONTROL, kKeyStateControl},
        {VK_MBUTTON, kKeyStateMiddleButton},
        {VK_XBUTTON1, kKeyStateFirstExtraButton},
        {VK_XBUTTON2, kKeyStateSecondExtraButton},
        {VK_MENU, kKeyStateFirstExtraButton},
    };
    return HeldKeyBits(kBits);
}
