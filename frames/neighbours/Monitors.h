#pragma once
// What the frames use of the workstation's monitors as the user described them: how many are in
// use and how many of those are calibrated, which decides whether true-size zoom is offered. The
// subsystem registers its services at start-up; until then no monitor counts as in use or
// calibrated.
#include <memory>

namespace state {
class Monitors;
}

class MonitorServices {
public:
    virtual ~MonitorServices() = default;

    [[nodiscard]] virtual int GetUsedMonitorCount(state::Monitors& monitors) = 0;
    [[nodiscard]] virtual int GetCalibratedMonitorCount(state::Monitors& monitors) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class MonitorStandIn : public MonitorServices {
public:
    int GetUsedMonitorCount(state::Monitors&) override { return 0; }
    int GetCalibratedMonitorCount(state::Monitors&) override { return 0; }
};

// Null returns to the stand-in.
void SetMonitorServices(std::unique_ptr<MonitorServices> services);
[[nodiscard]] MonitorServices& GetMonitorServices();
