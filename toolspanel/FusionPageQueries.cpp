/*
 * Answers questions about the fusion page by casting the given window to its class; a window of
 * another class gives false or no table.
 */
#include "toolspanel/FusionPageQueries.h"

#include "imagedata/ColorMap.h"
#include "toolspanel/pages/CToolsFusionTab.h"

#include <memory>

namespace toolspanel {

bool FusionPageQueries::IsFusionPage(CWnd& window)
{
    return dynamic_cast<CToolsFusionTab*>(&window) != nullptr;
}

std::optional<FusionColorTable> FusionPageQueries::GetFusionColorMap(CWnd& page)
{
    const auto* fusion = dynamic_cast<CToolsFusionTab*>(&page);
    if (fusion == nullptr)
        return std::nullopt;
    const ColorMaps::ColorMap map = fusion->GetFusedColorMap();
    const ColorMaps::ColorMapForm* form = map.GetForm();
    // A map without a form has no table to give, so it answers like a foreign window.
    if (form == nullptr)
        return std::nullopt;
    return form->table;
}

void RegisterFusionPageQueries()
{
    ui::SetToolsPanelServices(std::make_unique<FusionPageQueries>());
}

}
