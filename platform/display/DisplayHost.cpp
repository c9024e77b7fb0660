/*
 * Keeps the process's one display host and works out rectangles from monitor lists. The host is
 * stored under a lock and also registered as the window manager's presenter, either by an explicit
 * install or by the first request, which makes a headless one.
 */
#include "platform/display/DisplayHost.h"

#include "platform/display/DisplayHeadless.h"
#include "platform/display/Monitors.h"
#include "platform/window/WindowPresenter.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace platform {
namespace {

std::mutex g_hostLock;   // Guards g_host.
std::shared_ptr<DisplayHost> g_host;

}

// Maximised windows fill the work area of their monitor.
bool DisplayHost::WorkArea(const RECT& window, RECT& monitor, RECT& workArea)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST), &info))
        return false;
    monitor = info.rcMonitor;
    workArea = info.rcWork;
    return true;
}

bool SpanOfMonitors(const MonitorLayout& layout, RECT& span)
{
    if (layout.monitors.empty())
        return false;
    // Starting from a real monitor keeps (0, 0) out of the span unless a monitor reaches it.
    // Monitors from x 0 to 1920 and 1920 to 3200 give 0 to 3200.
    span = layout.monitors.front().bounds;
    for (const MonitorDescription& monitor : layout.monitors) {
        span.left = std::min(span.left, monitor.bounds.left);
        span.top = std::min(span.top, monitor.bounds.top);
        span.right = std::max(span.right, monitor.bounds.right);
        span.bottom = std::max(span.bottom, monitor.bounds.bottom);
    }
    return true;
}

bool DisplayHost::ScreenBounds(RECT& bounds)
{
    return SpanOfMonitors(GetMonitorLayout(), bounds);
}

std::uint64_t NewMonitorGeneration()
{
    // Counting starts at 1, so 0, the default in MonitorLayout, is not given to the first layouts.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void InstallDisplayHost(std::shared_ptr<DisplayHost> host)
{
    {
        std::lock_guard guard(g_hostLock);
        g_host = host;
    }
    SetWindowPresenter(std::move(host));
}

std::shared_ptr<DisplayHost> GetDisplayHost()
{
    std::shared_ptr<DisplayHost> made;
    {
        std::lock_guard guard(g_hostLock);
        if (g_host)
            return g_host;
        // Made while the lock is held, so that threads asking at the same time share one host.
        g_host = made = std::make_shared<DisplayHeadless>();
    }
    SetWindowPresenter(made);
    return made;
}

}
