#include "ui/menus/ColorMapMenuItemText.h"

namespace menus {

std::wstring BuildColorMapMenuItemText(const std::wstring& label, const ColorMaps::ColorMap&,
                                       const ColorMaps::ColorMap&, int)
{
    return label;
}

void RegisterColorMapMenuButton() {}

}
