#include "workspace/CStandInColorPaletteView.h"

#include "workspace/CMultipleViewPane.h"
#include "workspace/WorkspaceServices.h"

CStandInColorPaletteView::CStandInColorPaletteView() : m_align(0) {}

std::unique_ptr<IColorPaletteView> WorkspaceServices::CreateColorPaletteView(CMultipleViewPane&)
{
    return std::make_unique<CStandInColorPaletteView>();
}

std::unique_ptr<IColorPaletteView> CreateColorPaletteView(CMultipleViewPane&)
{
    return std::make_unique<CStandInColorPaletteView>();
}
