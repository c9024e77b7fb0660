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

bool DisplayHost::ScreenBounds(RECT& bounds)
{
    const MonitorLayout layout = GetMonitorLayout();
    if (layout.monitors.empty())
        return false;
    bounds = layout.monitors.front().bounds;
    for (const MonitorDescription& monitor : layout.monitors) {
        bounds.left = std::min(bounds.left, monitor.bounds.left);
        bounds.top = std::min(bounds.top, monitor.bounds.top);
        bounds.right = std::max(bounds.right, monitor.bounds.right);
        bounds.bottom = std::max(bounds.bottom, monitor.bounds.bottom);
    }
    return true;
}

std::uint64_t NewMonitorGeneration()
{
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
        g_host = made = std::make_shared<DisplayHeadless>();
    }
    SetWindowPresenter(made);
    return made;
}

}
