/*
 * Keeps one slot of monitor services, which registration, lookup and temporary override all share.
 */
#include "frames/neighbours/Monitors.h"

#include "app/core/ServiceSlot.h"

namespace {

// Constant-initialised, so it is ready before any dynamic initialiser runs.
constinit app::ServiceSlot<MonitorServices, MonitorStandIn> g_monitorSlot;

}

void SetMonitorServices(std::unique_ptr<MonitorServices> services)
{
    g_monitorSlot.Set(std::move(services));
}

MonitorServices& GetMonitorServices()
{
    return g_monitorSlot.Get();
}

app::ServiceOverride<MonitorServices> OverrideMonitorServices(MonitorServices& services)
{
    return g_monitorSlot.Override(services);
}
