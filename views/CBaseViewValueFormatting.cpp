// How a view writes the values it shows, and its value-units submenu.
#include "views/CBaseView.h"

std::wstring CBaseView::FormatValue(double, int, bool, bool)
{
    return {};
}

std::wstring CBaseView::FormatPixelValue(double, bool, int, bool, bool)
{
    return {};
}

void CBaseView::AddValueUnitsMenu(CMenu*, int) {}
