#pragma once
// What the frames use of the workstation's monitors as the user described them: how many are in use
// and how many of those are calibrated, which decides whether true-size zoom is offered. Until
// hanging/ registers the subsystem's services at start-up, no monitor counts as in use or
// calibrated.
#include "app/core/ServiceSlot.h"
#include "platform/base/Types.h"

#include <memory>

class CMonitorScreensConfig;

namespace state {
class Monitors;
}

class MonitorServices {
public:
    virtual ~MonitorServices() = default;

    virtual int GetUsedMonitorCount(state::Monitors& monitors) = 0;
    virtual int GetCalibratedMonitorCount(state::Monitors& monitors) = 0;

    // --- Monitor configurations of layouts and hanging protocols
    // Whether the two configurations are made for the same set of monitors.
    virtual bool IsSameMonitorSet(const CMonitorScreensConfig& first, const CMonitorScreensConfig& second) = 0;
    // `target` takes the assignment of screens to monitors that `source` holds.
    virtual void CopyScreenAssignment(CMonitorScreensConfig& target, const CMonitorScreensConfig& source) = 0;
    // --- The zoom manager
    // The calibrated size in millimetres of one pixel of the monitor that holds the rectangle
    // (screen coordinates); false when that monitor is not calibrated.
    [[nodiscard]] virtual bool GetPixelSizeForRect(state::Monitors& monitors, const RECT& rect, double& size) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class MonitorStandIn : public MonitorServices {
public:
    int GetUsedMonitorCount(state::Monitors&) override { return 0; }
    int GetCalibratedMonitorCount(state::Monitors&) override { return 0; }
    // Monitor configurations of layouts and hanging protocols.
    bool IsSameMonitorSet(const CMonitorScreensConfig&, const CMonitorScreensConfig&) override { return false; }
    void CopyScreenAssignment(CMonitorScreensConfig&, const CMonitorScreensConfig&) override {}
    // The zoom manager.
    bool GetPixelSizeForRect(state::Monitors&, const RECT&, double&) override { return false; }
};

// Null returns to the stand-in.
void SetMonitorServices(std::unique_ptr<MonitorServices> services);
MonitorServices& GetMonitorServices();
// A test's answers while the override lives.
app::ServiceOverride<MonitorServices> OverrideMonitorServices(MonitorServices& services);
