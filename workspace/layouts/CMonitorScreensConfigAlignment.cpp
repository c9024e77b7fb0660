/*
 * Builds a monitor configuration from the monitor list and shifts a configuration's screen lists
 * to suit where the main frame stands. FromCurrentMonitors replaces its argument with sorted
 * monitors and no lists. AlignScreensToMainFrame works on a filled configuration: it finds the
 * monitor under the main frame's centre, moves the lists among the in-use monitors only, and
 * reports where the frame has to go if its own monitor still shows nothing. Monitors and lists are
 * paired by index, so neither vector may be reordered alone.
 */
#include "workspace/layouts/CMonitorScreensConfig.h"

#include "frames/main/CMainFrame.h"
#include "platform/display/Monitors.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/WindowGeometry.h"
#include "settings/GeneralSwitchSettings.h"
#include "workspace/areas/ApplicationMainFrame.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/layouts/LayoutMonitorList.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// A monitor comes first when it lies wholly above the other or its left edge is further left.
// Overlapping arrangements make this order inconsistent, so it only ever runs through the
// insertion sort below, which stays in bounds whatever the comparison answers.
bool MonitorComesFirst(const CMonitorScreensConfig::Monitor& a, const CMonitorScreensConfig::Monitor& b)
{
    // Both tests are strict, so of two identical rectangles neither comes first and the sort keeps
    // their order.
    return a.rect.bottom < b.rect.top || a.rect.left < b.rect.left;
}

// An element that comes before the first goes to the front; any other moves back past the
// elements it comes before.
void InsertionSortMonitors(std::vector<CMonitorScreensConfig::Monitor>& monitors)
{
    for (std::size_t i = 1; i < monitors.size(); ++i) {
        CMonitorScreensConfig::Monitor moving = monitors[i];
        std::size_t j = i;
        if (MonitorComesFirst(moving, monitors.front())) {
            j = 0;
        } else {
            while (j > 0 && MonitorComesFirst(moving, monitors[j - 1]))
                --j;
        }
        std::move_backward(monitors.begin() + static_cast<std::ptrdiff_t>(j),
                           monitors.begin() + static_cast<std::ptrdiff_t>(i),
                           monitors.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        monitors[j] = moving;
    }
}

// Right and bottom edges are outside: with monitors meeting at x = 1920, a point there belongs to
// the right one only.
bool RectHolds(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// The centre of the main frame's working area (of its normal rectangle while minimised); false
// without a main frame or working area.
bool MainFrameCentre(POINT& centre)
{
    auto* mainFrame = FindApplicationMainFrame();
    CWorkingAreaWnd* workingArea = mainFrame != nullptr ? ToWorkingAreaWnd(mainFrame->GetWorkingArea()) : nullptr;
    // A working area is found only through a main frame, so once it is non-null the frame pointer
    // can be used too.
    if (workingArea == nullptr || mainFrame->GetSafeHwnd() == nullptr || workingArea->GetSafeHwnd() == nullptr)
        return false;
    RECT rect{};
    // Windows parks a minimised window away from its usual place, so its current rectangle would
    // not tell which monitor it belongs to.
    if (IsIconic(mainFrame->GetSafeHwnd())) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        if (!GetWindowPlacement(mainFrame->GetSafeHwnd(), &placement))
            return false;
        rect = placement.rcNormalPosition;
    } else if (!GetWindowRect(workingArea->GetSafeHwnd(), &rect)) {
        return false;
    }
    centre = CRect(rect).CenterPoint();
    return true;
}

}

void CMonitorScreensConfig::FromCurrentMonitors(CMonitorScreensConfig& config)
{
    config = CMonitorScreensConfig{};
    state::Monitors& list = GetLayoutMonitorList();
    const std::int32_t count = list.GetCount();
    // A negative count would turn into a huge size when cast, hence the lower bound of 0.
    config.monitors.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t i = 0; i < count; ++i) {
        state::MonitorRecord record;
        if (!list.GetMonitor(i, record) || !record.active)
            continue;
        Monitor monitor;
        monitor.rect = RECT{record.x, record.y, record.x + record.width, record.y + record.height};
        const POINT centre = CRect(monitor.rect).CenterPoint();
        MONITORINFO info{};
        info.cbSize = sizeof info;
        // The nearest display is taken even when the centre lies on none, so there is a handle to
        // ask; if the query fails, the full rectangle from the record stays.
        if (GetMonitorInfoW(MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST), &info))
            monitor.rect = info.rcWork;
        monitor.inUse = record.used;
        monitor.number = record.number;
        config.monitors.push_back(monitor);
    }
    InsertionSortMonitors(config.monitors);
}

std::int32_t CMonitorScreensConfig::AlignScreensToMainFrame(bool keep)
{
    POINT centre{};
    if (!MainFrameCentre(centre))
        return -1;
    // A configuration whose lists fall short of its monitors reads the missing lists as empty.
    const auto hasScreens = [this](std::size_t index) {
        return index < screenLists.size() && !screenLists[index].empty();
    };
    const auto firstWithScreens = [&]() -> std::int32_t {
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            if (hasScreens(i))
                return static_cast<std::int32_t>(i);
        }
        return -1;
    };

    // The size of the list stands for "no monitor holds the centre".
    std::size_t mainMonitor = monitors.size();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (RectHolds(monitors[i].rect, centre)) {
            mainMonitor = i;
            break;
        }
    }
    // Without a usable monitor under the frame nothing is moved; the frame is sent to the first
    // monitor with screens, or stays (-1) when there is none.
    if (mainMonitor == monitors.size() || !monitors[mainMonitor].inUse)
        return firstWithScreens();
    if (keep && hasScreens(mainMonitor))
        return -1;
    // Lists are indexed by monitor from here on, so missing ones are added as empty; surplus lists
    // are left alone.
    if (screenLists.size() < monitors.size())
        screenLists.resize(monitors.size());

    std::vector<std::size_t> used; // indexes of the in-use monitors, in list order
    // Position of the main frame's monitor among the used ones: with monitors 0, 1, 2, where 1 is
    // not in use and the frame is on 2, used is {0, 2} and m is 1.
    std::ptrdiff_t m = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (!monitors[i].inUse)
            continue;
        if (i == mainMonitor)
            m = static_cast<std::ptrdiff_t>(used.size());
        used.push_back(i);
    }
    std::vector<std::vector<std::int32_t>> lists;
    for (const std::size_t index : used)
        lists.push_back(screenLists[index]);
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(lists.size());
    std::ptrdiff_t first = -1;
    std::ptrdiff_t last = -1;
    // Empty lists between first and last belong to the block, so gaps inside it survive the move.
    for (std::ptrdiff_t u = 0; u < count; ++u) {
        if (lists[static_cast<std::size_t>(u)].empty())
            continue;
        if (first < 0)
            first = u;
        last = u;
    }
    if (first >= 0) {
        std::ptrdiff_t shift = 0;
        const int mode = Settings::GetLayoutScreensPlacingMode();
        if (mode == 1) {
            // The block's first list goes to the frame's monitor, held back so that the last one
            // stays in range. With 4 used monitors, a block at 0 to 1 and m = 3, the shift of 3 is
            // cut to 2 and the block lands on 2 to 3.
            shift = m - first;
            if (shift > 0)
                shift = std::min(shift, count - last - 1);
        } else if (mode == 2) {
            // The mirror case puts the last list on the frame's monitor: a block at 2 to 3 with m
            // = 0 wants -3, is cut to -2 and lands on 0 to 1. Any other mode leaves the shift at
            // 0.
            shift = m - last;
            if (shift < 0)
                shift = std::max(shift, -first);
        }
        const auto move = [&](std::ptrdiff_t from) {
            auto& source = lists[static_cast<std::size_t>(from)];
            lists[static_cast<std::size_t>(from + shift)] = std::move(source);
            source.clear();
        };
        // The end that leads the move goes first, so that no list is overwritten before it has
        // been moved on.
        if (shift > 0) {
            for (std::ptrdiff_t u = last; u >= first; --u)
                move(u);
        } else if (shift < 0) {
            for (std::ptrdiff_t u = first; u <= last; ++u)
                move(u);
        }
    }
    std::int32_t firstShown = -1;
    for (std::size_t u = 0; u < used.size(); ++u) {
        // Lists of monitors not in use were never taken out and keep their place.
        screenLists[used[u]] = std::move(lists[u]);
        if (firstShown < 0 && !screenLists[used[u]].empty())
            firstShown = static_cast<std::int32_t>(used[u]);
    }
    return hasScreens(mainMonitor) ? -1 : firstShown;
}
