#pragma once
// The window manager's input state: what the delivered records say of the cursor and the keys,
// capture, focus, activation, mouse-leave tracking and click history. Internal to the platform
// layer.
//
// One lock guards it. It is never held while a window procedure runs, and WindowLock() may be
// taken inside it, never the other way round.
#include "platform/window/InputRecord.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowRecord.h"

#include <array>
#include <mutex>

namespace platform {

struct InputState {
    // Guards every member below; each user takes it for each read or change, since the
    // members are public and reached from every thread that delivers or retrieves input.
    std::mutex lock;
    POINT cursor{};
    std::array<BYTE, 256> keys{};   // bit 7 down, bit 0 toggled
    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND foreground = nullptr;
    HWND dormant = nullptr;   // the active window when the program lost the focus
    HCURSOR cursorShape = nullptr;
    int cursorDisplayCount = 0; // the cursor shows while it is 0 or more

    // The last press, for double clicks.
    struct Press {
        MouseButton button = MouseButton::None;
        HWND window = nullptr;
        DWORD time = 0;
        POINT point{};
        bool valid = false;
    } lastPress;

    // Mouse-leave tracking, and where the pointer was at the last mouse record.
    HWND tracked = nullptr;
    DWORD trackFlags = 0;
    HWND pointerWindow = nullptr;
    bool pointerInClient = false;

    // Hover tracking: the window and part tracked, the time the pointer must rest and the point
    // it rests near (screen).
    HWND hovered = nullptr;
    bool hoverNonClient = false;
    DWORD hoverTime = 0;
    POINT hoverOrigin{};
};

// The system's hover time and rectangle (the pointer rests while it stays within half of it
// either way).
inline constexpr DWORD kMouseHoverTime = 400;
inline constexpr int kMouseHoverWidth = 4;
inline constexpr int kMouseHoverHeight = 4;
// The id of the hover timer of WM_SYSTIMER.
inline constexpr UINT_PTR kMouseHoverTimer = 0xFFFE;

// Starts hover tracking of `window` (the pointer over it, of the calling thread) with `time`
// (HOVER_DEFAULT: the system's), or ends it.
void TrackHover(HWND window, bool nonClient, DWORD time);
void CancelHover(HWND window, bool nonClient);
// A mouse record reached `target` (null: none) at `point`: the pointer that leaves the hovered
// window ends the tracking; one that leaves the hover rectangle rests anew where it is.
void FollowHover(HWND target, bool inClient, POINT point);
// DefWindowProc of WM_SYSTIMER: the hover time ran out, when the timer is the hover timer.
void HoverTimeElapsed(HWND window, UINT_PTR timer);

InputState& TheInputState();

// Presses or releases a key in a key table: bit 7 down; a fresh press flips bit 0. With a side
// (VK_LSHIFT...), the generic key (VK_SHIFT...) is down while either side is.
void PressKey(std::array<BYTE, 256>& keys, UINT generic, UINT side, bool down, bool repeat);

// The MK_ flags of the mouse buttons and modifier keys down in `keys`.
WPARAM MouseKeyFlags(const std::array<BYTE, 256>& keys);

// Where the cursor is now: the host's answer when it registered one, else the last record's.
POINT CursorPosition();

// Owner thread, after an input message was removed from its queue: keeps the thread's key
// state, sends WM_MOUSEACTIVATE (activating on a click), WM_SETCURSOR and calls the keyboard
// hook. False when the message is eaten and must not be returned.
bool TakeInputMessage(MSG& message, InputDetail& detail);
// Owner thread: the message GetMessagePos and GetMessageTime describe.
void RememberRetrievedMessage(const MSG& message);

// DefWindowProc of the input messages; false for a message it leaves to others.
bool DefaultInputProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The active window is going away or out of sight: its owner, else the top visible, enabled
// top-level window of its thread, becomes active, else none is. Nothing for another window.
void PassActivationFrom(HWND window);

// A window being destroyed holds capture, focus, activation and tracking no more.
void ForgetInputWindow(HWND window);

// To a window of the calling thread: sent, through WH_CALLWNDPROC. To another thread's window:
// queued for its owner without waiting, so that no thread blocks on another's activation.
LRESULT NotifyWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The screen position of a window's client origin; false for no window or one without a
// rectangle. Reads records: WindowLock() held.
bool ClientOriginUnlocked(const WindowRecord& record, POINT& origin);
// The screen point of the window's top-left corner; false for a message-only window.
bool WindowOriginUnlocked(const WindowRecord& record, POINT& origin);

}
