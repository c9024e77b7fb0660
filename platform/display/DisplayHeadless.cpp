#include "platform/display/DisplayHeadless.h"

namespace platform {
namespace {

bool IsProper(const RECT& rect)
{
    return rect.left < rect.right && rect.top < rect.bottom;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
           && inner.bottom <= outer.bottom;
}

}

DisplayHeadless::DisplayHeadless()
{
    const RECT screen{0, 0, 1920, 1080};
    m_layout.generation = NewMonitorGeneration();
    m_layout.monitors.push_back(MonitorDescription{screen, screen, true});
}

MonitorLayout DisplayHeadless::GetMonitorLayout() const
{
    std::lock_guard guard(m_lock);
    return m_layout;
}

bool DisplayHeadless::SetMonitors(std::vector<MonitorDescription> monitors)
{
    // A monitor handle holds its index in one byte.
    if (monitors.size() > 255)
        return false;
    bool primaryFound = false;
    for (MonitorDescription& monitor : monitors) {
        if (!IsProper(monitor.bounds) || !IsProper(monitor.workArea) || !Inside(monitor.workArea, monitor.bounds))
            return false;
        monitor.primary = monitor.primary && !primaryFound;
        primaryFound = primaryFound || monitor.primary;
    }
    if (!primaryFound && !monitors.empty())
        monitors.front().primary = true;
    {
        std::lock_guard guard(m_lock);
        m_layout.generation = NewMonitorGeneration();
        m_layout.monitors = std::move(monitors);
    }
    if (GetDisplayHost().get() == this)
        ApplyScreenFormat();
    return true;
}

bool DisplayHeadless::SetScreenFormat(int bitsPerPixel, int dotsPerInch)
{
    if ((bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) || dotsPerInch < 1 || dotsPerInch > 960)
        return false;
    {
        std::lock_guard guard(m_lock);
        m_bitsPerPixel = bitsPerPixel;
        m_dotsPerInch = dotsPerInch;
    }
    if (GetDisplayHost().get() == this)
        ApplyScreenFormat();
    return true;
}

void DisplayHeadless::ApplyScreenFormat() const
{
    ScreenFormat format;
    {
        std::lock_guard guard(m_lock);
        format.bitsPerPixel = m_bitsPerPixel;
        format.dotsPerInch = m_dotsPerInch;
        for (const MonitorDescription& monitor : m_layout.monitors) {
            if (monitor.primary) {
                format.width = monitor.bounds.right - monitor.bounds.left;
                format.height = monitor.bounds.bottom - monitor.bounds.top;
            }
        }
    }
    platform::SetScreenFormat(format);
}

bool DisplayHeadless::Inject(const InputRecord& record)
{
    return DeliverInput(record);
}

std::shared_ptr<DisplayHeadless> UseHeadlessDisplay(std::vector<MonitorDescription> monitors)
{
    auto host = std::make_shared<DisplayHeadless>();
    if (!host->SetMonitors(std::move(monitors)))
        return nullptr;
    InstallDisplayHost(host);
    host->ApplyScreenFormat();
    return host;
}

}
