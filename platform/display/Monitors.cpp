/*
 * Answers which monitor holds a point, rectangle or window, and describes or enumerates monitors.
 * Each query works on a single layout taken from the display host, so its indices, rectangles and
 * handles agree with each other. Lookups by place first seek a real hit and then leave the choice
 * to the flags; window lookups reduce to rectangles, and empty rectangles to points. Handles are
 * encoded numbers, not addresses, and are checked against the current layout when they come back.
 */
#include "platform/display/Monitors.h"

#include "platform/base/LastError.h"
#include "platform/display/DisplayHost.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using platform::MonitorLayout;

// A handle carries the layout generation and the monitor's index, so that a handle of a
// monitor that was unplugged never answers for another one.
HMONITOR HandleOf(const MonitorLayout& layout, std::size_t index)
{
    // Index + 1 keeps the low byte nonzero, so even the first monitor of generation 0 gets a
    // non-null handle. Generation 3, index 1 gives 0x302. The low byte has room for indices up to
    // 254.
    const std::uintptr_t value = (static_cast<std::uintptr_t>(layout.generation) << 8) | (index + 1);
    return reinterpret_cast<HMONITOR>(value);
}

// Undoes HandleOf: 0x302 matches only generation 3 and yields index 1. The result points into
// `layout`, so it must not outlive it.
const platform::MonitorDescription* MonitorOf(const MonitorLayout& layout, HMONITOR monitor)
{
    const auto value = reinterpret_cast<std::uintptr_t>(monitor);
    if ((value >> 8) != layout.generation || (value & 0xFF) == 0)
        return nullptr;
    const std::size_t index = (value & 0xFF) - 1;
    return index < layout.monitors.size() ? &layout.monitors[index] : nullptr;
}

std::int64_t Gap(LONG low, LONG high, LONG from, LONG to)
{
    // How far [from, to) lies outside [low, high).
    if (to <= low)
        return static_cast<std::int64_t>(low) - to + 1;
    if (from >= high)
        return static_cast<std::int64_t>(from) - high + 1;
    return 0;
}

// The monitor nearest to the rectangle, or the primary one by the flags; null when neither is
// asked for or there is no monitor.
HMONITOR Fallback(const MonitorLayout& layout, const RECT& rect, DWORD flags)
{
    if (layout.monitors.empty())
        return nullptr;
    if (flags == MONITOR_DEFAULTTONEAREST) {
        std::size_t best = 0;
        std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < layout.monitors.size(); ++i) {
            const RECT& bounds = layout.monitors[i].bounds;
            // An empty rectangle is widened to one pixel, so that it has a place to measure from.
            // With monitors [0, 1920) and [1920, 3840), both 1080 high, the point (2000, 1100) has
            // gaps 81 and 21 to the first (7002) and 0 and 21 to the second (441), so the second
            // wins.
            const std::int64_t dx = Gap(bounds.left, bounds.right, rect.left, std::max(rect.right, rect.left + 1));
            const std::int64_t dy = Gap(bounds.top, bounds.bottom, rect.top, std::max(rect.bottom, rect.top + 1));
            const std::int64_t distance = dx * dx + dy * dy;
            // Strictly less: on a tie the monitor listed first stays.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return HandleOf(layout, best);
    }
    if (flags == MONITOR_DEFAULTTOPRIMARY) {
        for (std::size_t i = 0; i < layout.monitors.size(); ++i) {
            if (layout.monitors[i].primary)
                return HandleOf(layout, i);
        }
    }
    return nullptr;
}

std::int64_t SharedArea(const RECT& a, const RECT& b)
{
    const std::int64_t width = static_cast<std::int64_t>(std::min(a.right, b.right)) - std::max(a.left, b.left);
    const std::int64_t height = static_cast<std::int64_t>(std::min(a.bottom, b.bottom)) - std::max(a.top, b.top);
    // Both sides are tested before multiplying, because two negative extents would give a positive
    // area for rectangles that lie apart diagonally.
    return width > 0 && height > 0 ? width * height : 0;
}

bool Contains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}

HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
    const MonitorLayout layout = platform::GetDisplayHost()->GetMonitorLayout();
    for (std::size_t i = 0; i < layout.monitors.size(); ++i) {
        if (Contains(layout.monitors[i].bounds, point))
            return HandleOf(layout, i);
    }
    return Fallback(layout, RECT{point.x, point.y, point.x + 1, point.y + 1}, flags);
}

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags)
{
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // An empty rectangle shares no area with any monitor, so the search below could never find the
    // one it lies on.
    if (rect->right <= rect->left || rect->bottom <= rect->top)
        return MonitorFromPoint(POINT{rect->left, rect->top}, flags);
    const MonitorLayout layout = platform::GetDisplayHost()->GetMonitorLayout();
    std::int64_t bestArea = 0;
    HMONITOR best = nullptr;
    for (std::size_t i = 0; i < layout.monitors.size(); ++i) {
        const std::int64_t area = SharedArea(layout.monitors[i].bounds, *rect);
        // Starting from 0, a monitor that only touches the rectangle never wins; equal areas keep
        // the earlier monitor.
        if (area > bestArea) {
            bestArea = area;
            best = HandleOf(layout, i);
        }
    }
    return best != nullptr ? best : Fallback(layout, *rect, flags);
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags)
{
    RECT rect{};
    if (IsIconic(window)) {
        WINDOWPLACEMENT placement{};
        // A failed lookup returns null whatever the flags say; the fallback is for windows that
        // exist but lie off every monitor.
        if (!GetWindowPlacement(window, &placement))
            return nullptr;
        rect = placement.rcNormalPosition;
    } else if (!GetWindowRect(window, &rect)) {
        return nullptr;
    }
    return MonitorFromRect(&rect, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info)
{
    if (info == nullptr || info->cbSize != sizeof(MONITORINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const MonitorLayout layout = platform::GetDisplayHost()->GetMonitorLayout();
    const platform::MonitorDescription* description = MonitorOf(layout, monitor);
    if (description == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    info->rcMonitor = description->bounds;
    info->rcWork = description->workArea;
    info->dwFlags = description->primary ? MONITORINFOF_PRIMARY : 0;
    return TRUE;
}

BOOL EnumDisplayMonitors(HDC dc, const RECT* clip, MONITORENUMPROC callback, LPARAM data)
{
    if (dc != nullptr) {
        // Device contexts do not know monitors yet.
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    if (callback == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const MonitorLayout layout = platform::GetDisplayHost()->GetMonitorLayout();
    for (std::size_t i = 0; i < layout.monitors.size(); ++i) {
        RECT bounds = layout.monitors[i].bounds;
        // A clip that only touches a monitor's edge, or is empty, shares no area and skips it.
        if (clip != nullptr && SharedArea(bounds, *clip) == 0)
            continue;
        // The callback gets a pointer to a copy of the rectangle, so writing through it leaves the
        // layout being walked unchanged.
        if (!callback(HandleOf(layout, i), nullptr, &bounds, data))
            break;
    }
    return TRUE;
}

