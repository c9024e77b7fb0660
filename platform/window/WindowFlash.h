#pragma once
// Asking the desktop for the user's attention to a top-level window: its caption and its taskbar
// button flash. The display host carries the request out; without one nothing is shown.
#include "platform/base/Types.h"

inline constexpr DWORD FLASHW_STOP = 0x00000000;
inline constexpr DWORD FLASHW_CAPTION = 0x00000001;
inline constexpr DWORD FLASHW_TRAY = 0x00000002;
inline constexpr DWORD FLASHW_ALL = FLASHW_CAPTION | FLASHW_TRAY;
inline constexpr DWORD FLASHW_TIMER = 0x00000004;
inline constexpr DWORD FLASHW_TIMERNOFG = 0x0000000C;

struct FLASHWINFO {
    UINT cbSize;
    HWND hwnd;
    DWORD dwFlags;
    UINT uCount;     // how often to flash; with a timer flag, until stopped or in front
    DWORD dwTimeout; // ms between flashes; 0: the caret's blink rate
};
using PFLASHWINFO = FLASHWINFO*;

// The request goes to the display host for the top-level window of `info->hwnd`. Answers
// whether that window's caption was drawn active before; FALSE also for a bad request (null, a
// wrong cbSize or no window), with the last error set.
BOOL FlashWindowEx(PFLASHWINFO info);
