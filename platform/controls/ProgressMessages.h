#pragma once
// The "msctls_progress32" control's styles, messages and states.
#include "platform/window/ControlMessages.h"

inline constexpr DWORD PBS_SMOOTH = 0x01;
// The bar fills from the bottom up.
inline constexpr DWORD PBS_VERTICAL = 0x04;
// No position: a segment runs through the bar while PBM_SETMARQUEE has it on.
inline constexpr DWORD PBS_MARQUEE = 0x08;

// lParam: MAKELPARAM(low, high), 16-bit; answer: the previous range the same way, 0 if refused.
inline constexpr UINT PBM_SETRANGE = WM_USER + 1;
// wParam: the new position, clamped to the range; answer: the previous one.
inline constexpr UINT PBM_SETPOS = WM_USER + 2;
// wParam: added to the position, clamped; answer: the previous position.
inline constexpr UINT PBM_DELTAPOS = WM_USER + 3;
// wParam: low, lParam: high, 32-bit; answer as PBM_SETRANGE.
inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
// wParam: TRUE answers the low end, FALSE the high end; lParam: a PBRANGE to fill, or null.
inline constexpr UINT PBM_GETRANGE = WM_USER + 7;
inline constexpr UINT PBM_GETPOS = WM_USER + 8;
// wParam: on or off; lParam: milliseconds between the segment's steps, 0 for the default.
inline constexpr UINT PBM_SETMARQUEE = WM_USER + 10;
// wParam: a PBST_* state; answer: the previous state, 0 if refused.
inline constexpr UINT PBM_SETSTATE = WM_USER + 16;
inline constexpr UINT PBM_GETSTATE = WM_USER + 17;

inline constexpr int PBST_NORMAL = 1;
inline constexpr int PBST_ERROR = 2;
inline constexpr int PBST_PAUSED = 3;

struct PBRANGE {
    int iLow;
    int iHigh;
};
