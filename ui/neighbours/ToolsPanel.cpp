#include "ui/neighbours/ToolsPanel.h"

namespace {

RegisteredWindowClassQuery g_fusionPage;
std::atomic<FusionColorMapLookup> g_fusionColorMap{nullptr};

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
    g_fusionColorMap.store(lookup);
}

std::optional<FusionColorTable> GetFusionColorMap(CWnd* page)
{
    const FusionColorMapLookup lookup = g_fusionColorMap.load();
    if (lookup == nullptr || !IsFusionPage(page)) {
        return std::nullopt;
    }
    return lookup(page);
}
