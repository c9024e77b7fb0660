#pragma once
// The monitors of the display host: which one holds a point, a rectangle or a window, their
// rectangles and work areas, and their enumeration.
#include "platform/base/Types.h"

struct HMONITOR__ {
    int unused;
};
using HMONITOR = HMONITOR__*;

inline constexpr DWORD MONITOR_DEFAULTTONULL = 0x00000000;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 0x00000001;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 0x00000002;

inline constexpr DWORD MONITORINFOF_PRIMARY = 0x00000001;

// Sent to every top-level window when the displays change: wParam the bits a pixel, lParam the
// primary display's width (low word) and height (high word).
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;

struct MONITORINFO {
    DWORD cbSize;   // sizeof(MONITORINFO)
    RECT rcMonitor;
    RECT rcWork;
    DWORD dwFlags;
};

using MONITORENUMPROC = BOOL (*)(HMONITOR monitor, HDC dc, RECT* monitorRect, LPARAM data);

// A point on a monitor lies inside its rectangle (the right and bottom edges excluded). Off every
// monitor the flags choose: null, the primary monitor or the nearest one.
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
// The monitor sharing the largest area with the rectangle; an empty rectangle counts as its
// top-left corner.
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
// By the window's rectangle, and for a minimised window by its normal rectangle. Null for a
// window that does not exist.
HMONITOR MonitorFromWindow(HWND window, DWORD flags);
// Fails for a handle of a monitor that has gone (the monitors changed since it was given out)
// and unless `cbSize` is sizeof(MONITORINFO).
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);
// Only with a null device context: calls `callback` with each monitor that meets `clip` (every
// monitor when `clip` is null) and its whole rectangle, until the callback returns FALSE.
BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC callback, LPARAM data);

inline constexpr UINT SPI_GETWORKAREA = 0x0030;
// SPI_GETWORKAREA: the primary monitor's work area into the RECT at `parameter`;
// SPI_GETNONCLIENTMETRICS (SystemInformation.h): the NONCLIENTMETRICSW at `parameter`, whose
// cbSize (and `uiParameter`, unless 0) give its size.
BOOL SystemParametersInfoW(UINT action, UINT uiParameter, void* parameter, UINT winIni);
