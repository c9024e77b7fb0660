/*
 * Answers questions about the fusion page through the services held in one slot, testing the
 * window before its colour map is asked for.
 */
#include "ui/neighbours/ToolsPanel.h"

#include "app/core/ServiceSlot.h"

namespace ui {

namespace {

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

}

bool IsFusionPage(CWnd* window)
{
    return window != nullptr && ui::GetToolsPanelServices().IsFusionPage(*window);
}

std::optional<FusionColorTable> GetFusionColorMap(CWnd* page)
{
    // The page test also guards the dereference, since it fails for null; the service therefore
    // gets only windows it has accepted as its page.
    return IsFusionPage(page) ? ui::GetToolsPanelServices().GetFusionColorMap(*page) : std::nullopt;
}
