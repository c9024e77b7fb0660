#include "ui/neighbours/ToolsPanel.h"

namespace {

RegisteredWindowClassQuery g_fusionPage;
RegisteredWindowLookup<FusionColorTable> g_fusionColorMap;
}

void RegisterFusionPageQuery(WindowClassQuery query)
{
    g_fusionPage.Register(query);
}

bool IsFusionPage(CWnd* window)
{
    return g_fusionPage.Ask(window);
}

void RegisterFusionColorMapLookup(FusionColorMapLookup lookup)
{
    g_fusionColorMap.Register(lookup);
}

std::optional<FusionColorTable> GetFusionColorMap(CWnd* page)
{
    return IsFusionPage(page) ? g_fusionColorMap.Ask(page) : std::nullopt;
}
