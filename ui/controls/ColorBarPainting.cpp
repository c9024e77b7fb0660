#include "ui/controls/ColorBarPainting.h"

namespace colorbar {

int ColumnGrey(int, int)
{
    return 0;
}

COLORREF ColumnColour(const ColorMaps::ColorMap&, const ColorMaps::ColorMap&, int)
{
    return 0;
}

void PaintColorBar(HDC, int, int, int, int, const ColorMaps::ColorMap&, const ColorMaps::ColorMap&) {}

void DrawColorBarLabel(HDC, const RECT&, const std::wstring&, UINT) {}

}

std::wstring GetColorMapLabel(const ColorMaps::ColorMap&)
{
    return {};
}
