#pragma once
// The input routing of a GUI thread's views: a message hook that forwards the thread's mouse
// messages to its current view (the view under the mouse), a keyboard hook that turns function
// keys into window/level preset commands and reports Ctrl, Shift and Escape held alone, and a
// 20 ms timer that notices when the mouse has left the current view. Each GUI thread that owns
// views has one set of them; all of this runs on that thread.
#include "platform/base/Types.h"

#include <cstdint>

class CBaseView;

// The key-state flags of the mouse buttons and modifiers: as the mouse messages' MK_ flags.
inline constexpr std::uint32_t kKeyStateLeftButton = 0x01;
inline constexpr std::uint32_t kKeyStateRightButton = 0x02;
inline constexpr std::uint32_t kKeyStateShift = 0x04;
inline constexpr std::uint32_t kKeyStateControl = 0x08;
inline constexpr std::uint32_t kKeyStateMiddleButton = 0x10;
// Alt sets it as well.
inline constexpr std::uint32_t kKeyStateFirstExtraButton = 0x20;
inline constexpr std::uint32_t kKeyStateSecondExtraButton = 0x40;

// The modifier bits of the hot-key dispatcher, which tells the modifiers apart from the mouse
// buttons (Alt has a bit of its own here, unlike in the key-state flags).
inline constexpr std::uint32_t kHotKeyShift = 0x04;
inline constexpr std::uint32_t kHotKeyControl = 0x08;
inline constexpr std::uint32_t kHotKeyAlt = 0x10;
inline constexpr std::uint32_t kHotKeyWindows = 0x20;

// The leave timer's period.
inline constexpr UINT kViewLeaveTimerPeriod = 20;

// Installs the calling thread's set (message hook, leave timer, keyboard hook), or removes it.
// One set per thread: installing on a thread that has its set answers S_OK and installs nothing,
// and one removal removes the whole set. A part that cannot be installed answers E_FAIL at once;
// what was installed before stays, and the thread works without that part of the routing.
[[nodiscard]] HRESULT InstallViewMouseHooks(bool install);

// The hook procedures and the timer procedure; the thread's set calls them.
LRESULT ViewMouseMessageHook(int code, WPARAM wParam, LPARAM lParam);
LRESULT ViewKeyboardHook(int code, WPARAM key, LPARAM lParam);
void ViewLeaveTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
// The id of the calling thread's leave timer; 0 without one.
UINT_PTR GetViewLeaveTimerId();

// The view that is the window at the screen point or one of its parents; null when none is.
CBaseView* FindViewAtPoint(POINT screenPoint);

// The calling thread's mouse buttons and modifiers as key-state flags; 0 when the keyboard state
// cannot be read.
std::uint32_t GetKeyStateFlags();
// The calling thread's modifiers as hot-key bits (either Windows key sets kHotKeyWindows); 0 when
// the keyboard state cannot be read.
std::uint32_t GetHotKeyModifiers();
