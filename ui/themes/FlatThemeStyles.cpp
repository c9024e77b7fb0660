#include "ui/themes/FlatThemeStyles.h"

#include "platform/resources/ResourceModule.h"

bool SelectOffice2007Style(CMFCVisualManagerOffice2007::Style style)
{
    if (!CMFCVisualManagerOffice2007::SetStyle(style))
        return false;
    CMFCVisualManagerOffice2007::SetResourceHandle(AfxGetResourceHandle(), FALSE);
    return true;
}

MenuBarCaptionColors MenuBarCaptionColorsOf(const CVisualManagerFlat& theme)
{
    const COLORREF caption = theme.GetCaptionColor();
    return {theme.GetMenuBarTextNormalColor(), theme.GetMenuBarTextDisabledColor(),
            BlendColors(caption, RGB(0, 0, 0), 231), BlendColors(caption, RGB(0, 0, 0), 211)};
}
