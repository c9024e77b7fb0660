/*
 * Rewrites a pending window position so that the window fills a work area: it rebuilds the
 * rectangle asked for, picks the monitor by it, and overwrites only the parts the flags let
 * change.
 */
#include "ui/dialogs/FlatMaximizedPlacement.h"

#include "platform/display/Monitors.h"
#include "platform/window/WindowGeometry.h"

void PlaceMaximizedInWorkArea(HWND window, WINDOWPOS& position)
{
    if ((position.flags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE))
        return;
    RECT now{};
    ::GetWindowRect(window, &now);
    // Starts from the current rectangle, so a flagged-off move or size keeps its present value
    // when the monitor is chosen.
    RECT requested = now;
    if ((position.flags & SWP_NOMOVE) == 0)
        requested = {position.x, position.y, position.x + (now.right - now.left), position.y + (now.bottom - now.top)};
    // Must follow the move, because the extent is measured from the corner already moved.
    if ((position.flags & SWP_NOSIZE) == 0) {
        requested.right = requested.left + position.cx;
        requested.bottom = requested.top + position.cy;
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    const HMONITOR nearest = MonitorFromRect(&requested, MONITOR_DEFAULTTONEAREST);
    if (nearest == nullptr || !GetMonitorInfoW(nearest, &monitor))
        return;
    if ((position.flags & SWP_NOMOVE) == 0) {
        position.x = monitor.rcWork.left;
        position.y = monitor.rcWork.top;
    }
    if ((position.flags & SWP_NOSIZE) == 0) {
        position.cx = monitor.rcWork.right - monitor.rcWork.left;
        position.cy = monitor.rcWork.bottom - monitor.rcWork.top;
    }
}
