/*
 * Moves a window to the middle of its parent, its owner or its monitor's work area, keeping its
 * size, stacking order and activation. A child is placed in its parent's client coordinates, as
 * SetWindowPos expects; other windows use screen coordinates and are then fitted into the work
 * area.
 */
#include "platform/display/CenterWindow.h"

#include "platform/display/Monitors.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

namespace platform {

BOOL CenterWindow(HWND window)
{
    RECT rect{};
    if (!GetWindowRect(window, &rect))
        return FALSE;
    const LONG width = rect.right - rect.left;
    const LONG height = rect.bottom - rect.top;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const HWND up = GetParent(window);

    RECT centre{};
    RECT area{};
    const bool child = (style & WS_CHILD) != 0 && up != nullptr;
    if (child) {
        if (!GetClientRect(up, &centre))
            return FALSE;
        area = centre;
    } else {
        // A hidden or minimised owner is passed over, leaving the work area of the window's own
        // monitor as the centre.
        const HWND owner = up != nullptr && IsWindowVisible(up) && !IsIconic(up) ? up : nullptr;
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (!GetMonitorInfoW(MonitorFromWindow(owner != nullptr ? owner : window, MONITOR_DEFAULTTONEAREST), &info))
            return FALSE;
        area = info.rcWork;
        centre = area;
        if (owner != nullptr && !GetWindowRect(owner, &centre))
            return FALSE;
    }
    LONG x = (centre.left + centre.right) / 2 - width / 2;
    LONG y = (centre.top + centre.bottom) / 2 - height / 2;
    if (!child) {
        // Left and top are corrected last, so they win for an oversized window: width 1000 in an
        // area 0 to 800 gives x = -100, then -200, then 0.
        if (x + width > area.right)
            x = area.right - width;
        if (x < area.left)
            x = area.left;
        if (y + height > area.bottom)
            y = area.bottom - height;
        if (y < area.top)
            y = area.top;
    }
    return SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}
