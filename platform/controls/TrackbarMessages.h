#pragma once
// The "msctls_trackbar32" control's styles, messages and the scroll codes it sends its parent.
#include "platform/window/ControlMessages.h"

// A tick every TBM_SETTICFREQ positions from the minimum on, and one at the maximum; without
// it only the two ends have ticks.
inline constexpr DWORD TBS_AUTOTICKS = 0x0001;
inline constexpr DWORD TBS_HORZ = 0x0000;
inline constexpr DWORD TBS_VERT = 0x0002;
inline constexpr DWORD TBS_NOTICKS = 0x0010;
// The thumb's length (across the channel) is TBM_SETTHUMBLENGTH's, not the control's own.
inline constexpr DWORD TBS_FIXEDLENGTH = 0x0040;

inline constexpr UINT TBM_GETPOS = WM_USER;
inline constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
inline constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
// wParam: redraw; lParam: the position, clamped to the range. No notification.
inline constexpr UINT TBM_SETPOS = WM_USER + 5;
// wParam: redraw; lParam: MAKELONG(minimum, maximum), signed 16-bit.
inline constexpr UINT TBM_SETRANGE = WM_USER + 6;
// wParam: redraw; lParam: the end.
inline constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
inline constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
// lParam: the size; answer: the previous one.
// wParam: the distance between the ticks TBS_AUTOTICKS draws, from the minimum on (1 and
// below: every position); the maximum always has its tick.
inline constexpr UINT TBM_SETTICFREQ = WM_USER + 20;
inline constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
inline constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
inline constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
inline constexpr UINT TBM_GETLINESIZE = WM_USER + 24;
// lParam: a RECT filled with the thumb's rectangle in client coordinates.
inline constexpr UINT TBM_GETTHUMBRECT = WM_USER + 25;
// lParam: a RECT filled with the channel's rectangle; a vertical trackbar answers it in the
// horizontal form (left and top, right and bottom exchanged).
inline constexpr UINT TBM_GETCHANNELRECT = WM_USER + 26;
// wParam: the thumb's length; only with TBS_FIXEDLENGTH.
inline constexpr UINT TBM_SETTHUMBLENGTH = WM_USER + 27;
inline constexpr UINT TBM_GETTHUMBLENGTH = WM_USER + 28;

// The low word of the WM_HSCROLL or WM_VSCROLL a trackbar sends; the high word carries the
// position with TB_THUMBPOSITION and TB_THUMBTRACK.
inline constexpr WORD TB_LINEUP = 0;
inline constexpr WORD TB_LINEDOWN = 1;
inline constexpr WORD TB_PAGEUP = 2;
inline constexpr WORD TB_PAGEDOWN = 3;
inline constexpr WORD TB_THUMBPOSITION = 4;
inline constexpr WORD TB_THUMBTRACK = 5;
inline constexpr WORD TB_TOP = 6;
inline constexpr WORD TB_BOTTOM = 7;
inline constexpr WORD TB_ENDTRACK = 8;
