#include "workspace/panes/CStandInColorPaletteView.h"

#include "settings/ViewToolSettings.h"
#include "workspace/panes/CMultipleViewPane.h"

CStandInColorPaletteView::CStandInColorPaletteView() : m_align(Settings::GetWorkingAreaColorPaletteAlign()) {}

std::unique_ptr<IColorPaletteView> CreateColorPaletteView(CMultipleViewPane&)
{
    // The image data pipeline's colour bar view takes this place once it exists.
    return std::make_unique<CStandInColorPaletteView>();
}
