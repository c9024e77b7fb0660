#include "workspace/CStandInColorPaletteView.h"

#include "settings/ViewToolSettings.h"
#include "workspace/CMultipleViewPane.h"
#include "workspace/WorkspaceServices.h"

// The alignment is read from the settings when the palette is constructed.
CStandInColorPaletteView::CStandInColorPaletteView() : m_align(Settings::GetWorkingAreaColorPaletteAlign()) {}

std::unique_ptr<IColorPaletteView> WorkspaceServices::CreateColorPaletteView(CMultipleViewPane&)
{
    return std::make_unique<CStandInColorPaletteView>();
}

std::unique_ptr<IColorPaletteView> CreateColorPaletteView(CMultipleViewPane& pane)
{
    // The shared pointer keeps the services alive during the call. Both missing services and a
    // null palette from them lead to the fallback below.
    if (const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get()) {
        if (std::unique_ptr<IColorPaletteView> palette = services->CreateColorPaletteView(pane))
            return palette;
    }
    return std::make_unique<CStandInColorPaletteView>();
}
