/*
 * Holds the tools-panel services for the whole process in one slot, which setting, getting and
 * overriding all go through.
 */
#include "frames/neighbours/ToolsPanel.h"

#include "app/core/ServiceSlot.h"

namespace {

// Constant-initialised, so no static initialiser in another file can run before it.
constinit app::ServiceSlot<ToolsPanelServices, ToolsPanelStandIn> g_toolsPanelSlot;

}

void SetToolsPanelServices(std::unique_ptr<ToolsPanelServices> services)
{
    g_toolsPanelSlot.Set(std::move(services));
}

ToolsPanelServices& GetToolsPanelServices()
{
    return g_toolsPanelSlot.Get();
}

app::ServiceOverride<ToolsPanelServices> OverrideToolsPanelServices(ToolsPanelServices& services)
{
    return g_toolsPanelSlot.Override(services);
}
