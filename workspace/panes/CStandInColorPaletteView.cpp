#include "workspace/panes/CStandInColorPaletteView.h"

#include "settings/ViewToolSettings.h"
#include "workspace/neighbours/Views.h"
#include "workspace/panes/CMultipleViewPane.h"

CStandInColorPaletteView::CStandInColorPaletteView() : m_align(Settings::GetWorkingAreaColorPaletteAlign()) {}

std::unique_ptr<IColorPaletteView> CreateColorPaletteView(CMultipleViewPane& pane)
{
    if (std::unique_ptr<IColorPaletteView> made = workspace::GetViewServices().CreateColorPaletteView(pane))
        return made;
    return std::make_unique<CStandInColorPaletteView>();
}
