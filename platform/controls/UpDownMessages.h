#pragma once
// The "msctls_updown32" control's styles, messages and notification.
#include "platform/window/ControlMessages.h"

inline constexpr DWORD UDS_WRAP = 0x0001;          // stepping past an end goes on from the other
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002;   // the buddy's text shows the position
inline constexpr DWORD UDS_ALIGNRIGHT = 0x0004;    // placed inside the buddy's right edge
inline constexpr DWORD UDS_ALIGNLEFT = 0x0008;
inline constexpr DWORD UDS_AUTOBUDDY = 0x0010;     // the buddy is the previous sibling
inline constexpr DWORD UDS_ARROWKEYS = 0x0020;     // Up and Down step, also in the buddy
inline constexpr DWORD UDS_HORZ = 0x0040;          // left and right halves
inline constexpr DWORD UDS_NOTHOUSANDS = 0x0080;   // no separators in the buddy's number

// lParam: MAKELONG(upper, lower), signed 16-bit.
inline constexpr UINT UDM_SETRANGE = WM_USER + 101;
// Answers MAKELONG(upper, lower).
inline constexpr UINT UDM_GETRANGE = WM_USER + 102;
// lParam: MAKELONG(position, 0); answer: the previous position.
inline constexpr UINT UDM_SETPOS = WM_USER + 103;
// Answers MAKELONG(position, error): the error word is not 0 when the buddy's text is no number.
inline constexpr UINT UDM_GETPOS = WM_USER + 104;
// wParam: the buddy; answer: the previous one.
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105;
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
// wParam: the number of UDACCEL records at lParam.
inline constexpr UINT UDM_SETACCEL = WM_USER + 107;
// wParam: room for that many records at lParam; answer: the number the control has.
inline constexpr UINT UDM_GETACCEL = WM_USER + 108;
// wParam: lower, lParam: upper.
inline constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
// wParam, lParam: int pointers for lower and upper.
inline constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
// lParam: the position; answer: the previous one.
inline constexpr UINT UDM_SETPOS32 = WM_USER + 113;
// lParam: a BOOL pointer told whether the buddy's text failed; answer: the position.
inline constexpr UINT UDM_GETPOS32 = WM_USER + 114;

// From nSec seconds of holding on, a step is nInc.
struct UDACCEL {
    UINT nSec;
    UINT nInc;
};

inline constexpr UINT UDN_FIRST = static_cast<UINT>(-721);
// Before each step, with an NMUPDOWN: a true answer cancels the step; the handler may rewrite
// iPos and iDelta.
inline constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
