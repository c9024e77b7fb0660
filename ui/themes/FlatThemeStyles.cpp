/*
 * Selects a scheme from the current resource module and derives a flat caption's colours from the
 * menu bar and the caption colour.
 */
#include "ui/themes/FlatThemeStyles.h"

#include "platform/resources/ResourceModule.h"

bool SelectOffice2007Style(CMFCVisualManagerOffice2007::Style style)
{
    if (!CMFCVisualManagerOffice2007::SetStyle(style))
        return false;
    CMFCVisualManagerOffice2007::SetResourceHandle(AfxGetResourceHandle(), FALSE);
    return true;
}

void TakeMenuBarCaptionColors(const CVisualManagerFlat& theme, COLORREF& activeTitleText, COLORREF& inactiveTitleText,
                              COLORREF& hotBackground, COLORREF& pressedBackground)
{
    // Read once, so both button shades start from one colour although the references may lead into
    // the theme.
    const COLORREF caption = theme.GetCaptionColor();
    activeTitleText = theme.GetMenuBarTextNormalColor();
    inactiveTitleText = theme.GetMenuBarTextDisabledColor();
    hotBackground = BlendColors(caption, RGB(0, 0, 0), 231);
    pressedBackground = BlendColors(caption, RGB(0, 0, 0), 211);
}
