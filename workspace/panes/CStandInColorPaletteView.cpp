#include "workspace/panes/CStandInColorPaletteView.h"

#include "settings/ViewToolSettings.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/services/WorkspaceServices.h"

CStandInColorPaletteView::CStandInColorPaletteView() : m_align(Settings::GetWorkingAreaColorPaletteAlign()) {}

std::unique_ptr<IColorPaletteView> WorkspaceServices::CreateColorPaletteView(CMultipleViewPane&)
{
    return std::make_unique<CStandInColorPaletteView>();
}

std::unique_ptr<IColorPaletteView> CreateColorPaletteView(CMultipleViewPane& pane)
{
    if (const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get()) {
        if (std::unique_ptr<IColorPaletteView> palette = services->CreateColorPaletteView(pane))
            return palette;
    }
    return std::make_unique<CStandInColorPaletteView>();
}
