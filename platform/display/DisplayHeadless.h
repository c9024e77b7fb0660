#pragma once
// The display host without a screen: windows stay in memory and the monitors are the ones set
// here. Tests use it to stand for one or several monitors and to unplug them.
#include "platform/display/DisplayHost.h"

#include <mutex>

namespace platform {

class DisplayHeadless final : public DisplayHost {
public:
    // One monitor of 1920 x 1080 whose work area is the whole monitor.
    DisplayHeadless();

    MonitorLayout GetMonitorLayout() const override;

    // Replaces the monitors. False, changing nothing, for an empty or inverted rectangle, a
    // work area outside its monitor or more than 255 monitors. Without a monitor marked primary the first one is; of
    // several marked, the first. An empty list leaves the process without monitors.
    [[nodiscard]] bool SetMonitors(std::vector<MonitorDescription> monitors);

private:
    mutable std::mutex m_lock;   // Guards m_layout.
    MonitorLayout m_layout;
};

// Installs a headless host with these monitors and returns it; null, installing nothing, when
// SetMonitors refuses them.
std::shared_ptr<DisplayHeadless> UseHeadlessDisplay(std::vector<MonitorDescription> monitors);

}
