#include "frames/neighbours/ToolsPanel.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<ToolsPanelServices, ToolsPanelStandIn> g_toolsPanelSlot;

}

void SetToolsPanelServices(std::unique_ptr<ToolsPanelServices> services)
{
    g_toolsPanelSlot.Set(std::move(services));
}

ToolsPanelServices& GetToolsPanelServices()
{
    return g_toolsPanelSlot.Get();
}
