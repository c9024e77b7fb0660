#pragma once
// Scroll bars: the bars a WS_HSCROLL or WS_VSCROLL window shows in its non-client area, and the
// functions that set and read them and scroll-bar controls alike (SB_CTL sends the control its
// SBM_* messages).
#include "platform/window/Messages.h"

inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;

// Which bar: the window's own two, or the control itself.
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;

// Scroll codes, the low word of WM_HSCROLL and WM_VSCROLL.
inline constexpr WORD SB_LINEUP = 0;
inline constexpr WORD SB_LINELEFT = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_LINERIGHT = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGELEFT = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
inline constexpr WORD SB_PAGERIGHT = 3;
inline constexpr WORD SB_THUMBPOSITION = 4;
inline constexpr WORD SB_THUMBTRACK = 5;
inline constexpr WORD SB_TOP = 6;
inline constexpr WORD SB_LEFT = 6;
inline constexpr WORD SB_BOTTOM = 7;
inline constexpr WORD SB_RIGHT = 7;
inline constexpr WORD SB_ENDSCROLL = 8;

inline constexpr UINT SIF_RANGE = 0x0001;
inline constexpr UINT SIF_PAGE = 0x0002;
inline constexpr UINT SIF_POS = 0x0004;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
inline constexpr UINT SIF_TRACKPOS = 0x0010;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// Which arrows EnableScrollBar and SBM_ENABLE_ARROWS disable.
inline constexpr UINT ESB_ENABLE_BOTH = 0x0000;
inline constexpr UINT ESB_DISABLE_BOTH = 0x0003;
inline constexpr UINT ESB_DISABLE_LEFT = 0x0001;
inline constexpr UINT ESB_DISABLE_RIGHT = 0x0002;
inline constexpr UINT ESB_DISABLE_UP = 0x0001;
inline constexpr UINT ESB_DISABLE_DOWN = 0x0002;
inline constexpr UINT ESB_DISABLE_LTUP = ESB_DISABLE_LEFT;
inline constexpr UINT ESB_DISABLE_RTDN = ESB_DISABLE_RIGHT;

// The system commands a press on a window's scroll bar becomes; the default runs the bar's
// tracking loop from the point in lParam (screen).
inline constexpr WPARAM SC_VSCROLL = 0xF070;
inline constexpr WPARAM SC_HSCROLL = 0xF080;

// 28 bytes; 24 (without nTrackPos) is accepted too.
struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// The parts of a bar in SCROLLBARINFO's rgstate: the bar, its first arrow, the page area before
// the thumb, the thumb, the page area after it and the second arrow.
inline constexpr int CCHILDREN_SCROLLBAR = 5;

// 60 bytes.
struct SCROLLBARINFO {
    DWORD cbSize;
    RECT rcScrollBar;   // screen
    int dxyLineButton;
    int xyThumbTop;     // along the bar, from its start
    int xyThumbBottom;
    int reserved;
    // The accessible states (STATE_SYSTEM_UNAVAILABLE, _PRESSED, _INVISIBLE) of the parts.
    DWORD rgstate[CCHILDREN_SCROLLBAR + 1];
};

// Scroll-bar controls ("ScrollBar").
inline constexpr DWORD SBS_HORZ = 0x0000;
inline constexpr DWORD SBS_VERT = 0x0001;
inline constexpr DWORD SBS_TOPALIGN = 0x0002;
inline constexpr DWORD SBS_LEFTALIGN = 0x0002;
inline constexpr DWORD SBS_BOTTOMALIGN = 0x0004;
inline constexpr DWORD SBS_RIGHTALIGN = 0x0004;

inline constexpr UINT SBM_SETPOS = 0x00E0;
inline constexpr UINT SBM_GETPOS = 0x00E1;
inline constexpr UINT SBM_SETRANGE = 0x00E2;
inline constexpr UINT SBM_GETRANGE = 0x00E3;
inline constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;
inline constexpr UINT SBM_SETRANGEREDRAW = 0x00E6;
inline constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
inline constexpr UINT SBM_GETSCROLLINFO = 0x00EA;
inline constexpr UINT SBM_GETSCROLLBARINFO = 0x00EB;

// The position after the change; 0 when nothing was changed (a bad cbSize, an unknown bar, no
// window).
int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
// Fills what fMask asks for; FALSE for a bad cbSize or a window bar the window never had.
BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
// The previous position.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum);
// Sets or clears WS_HSCROLL/WS_VSCROLL (SB_BOTH: both) and measures the client area anew; for
// SB_CTL shows or hides the control.
BOOL ShowScrollBar(HWND window, int bar, BOOL show);
// ESB_*; FALSE when the arrows already were in that state.
BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows);

inline constexpr LONG OBJID_VSCROLL = -5;
inline constexpr LONG OBJID_HSCROLL = -6;

// object: OBJID_HSCROLL or OBJID_VSCROLL for a window's bars, OBJID_CLIENT (-4) for a
// scroll-bar control. FALSE for a cbSize other than 60.
BOOL GetScrollBarInfo(HWND window, LONG object, SCROLLBARINFO* info);
