#pragma once
// Monitors as the user described them: how many are in use and how many of those are
// calibrated, set by the test. They are a member of the application state, made once per
// process with it, so a test that uses them runs in a process of its own.
#include "app/state/StateMembers.h"
#include "frames/neighbours/Monitors.h"

namespace framestest {

class DescribedMonitors final : public state::Monitors {
public:
    void Load() override {}
    void Refresh() override {}
    int used = 0;
    int calibrated = 0;
};

class DescribedMonitorServices final : public MonitorStandIn {
public:
    int GetUsedMonitorCount(state::Monitors& monitors) override
    {
        return static_cast<DescribedMonitors&>(monitors).used;
    }
    int GetCalibratedMonitorCount(state::Monitors& monitors) override
    {
        return static_cast<DescribedMonitors&>(monitors).calibrated;
    }
};

}
