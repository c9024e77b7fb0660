/*
 * Returns the light set to its state before a load. Clear goes through the members by kind: GDI
 * objects are deleted, renderers and image lists emptied, colours reset. The lists are written out
 * by hand, so a member added to the struct must be added here too, or it keeps its old value
 * through a Clear. The set itself stays usable and can be filled again.
 */
#include "ui/themes/DarkLightSet.h"

void DarkLightSet::Clear()
{
    // Brushes and pens are cast to their common base because a braced list needs a single element
    // type. Deleting an object that has no handle does nothing, so an unfilled or already cleared
    // set may be cleared too.
    for (CGdiObject* object :
         {static_cast<CGdiObject*>(&menuLightBrush), static_cast<CGdiObject*>(&menuGroupBackgroundBrush),
          static_cast<CGdiObject*>(&barBackgroundBrush), static_cast<CGdiObject*>(&menuSeparator1Pen),
          static_cast<CGdiObject*>(&menuSeparator2Pen), static_cast<CGdiObject*>(&menuItemBorderPen),
          static_cast<CGdiObject*>(&toolbarBottomLinePen), static_cast<CGdiObject*>(&toolbarSeparatorPen),
          static_cast<CGdiObject*>(&toolbarSeparatorWhitePen)})
        object->DeleteObject();
    for (CMFCControlRenderer* renderer :
         {&menuItemBack, &menuHighlighted, &menuHighlightedDisabled, &menuButtonBorder, &menuBarButton, &toolbarButton,
          &toolbarBorder, &statusBarBack, &statusBarBackExtended})
        renderer->CleanUp();
    for (CMFCToolBarImages* images :
         {&menuItemCheck, &menuItemRadio, &toolbarGripper, &toolbarTear, &statusBarPaneBorder, &statusBarSizeBox})
        images->Clear();
    // Holds the colours whose starting value is 0; menuRarely is left out because its own differs.
    for (COLORREF* colour : {&menuToolbarBorder,
                             &menuLight,
                             &menuBorder,
                             &menuSeparator1,
                             &menuSeparator2,
                             &menuGroupText,
                             &menuItemBorder,
                             &menuTextNormal,
                             &menuTextHighlighted,
                             &menuTextDisabled,
                             &menuBarGradientLight,
                             &menuBarGradientDark,
                             &menuBarGradientVertLight,
                             &menuBarGradientVertDark,
                             &menuBarTextNormal,
                             &menuBarTextHighlighted,
                             &menuBarTextDisabled,
                             &menuBarBackground,
                             &toolbarGradientLight,
                             &toolbarGradientDark,
                             &toolbarDisabled,
                             &toolbarGradientVertLight,
                             &toolbarGradientVertDark,
                             &toolbarCustomizeGradientLight,
                             &toolbarCustomizeGradientDark,
                             &toolbarTextNormal,
                             &toolbarTextHighlighted,
                             &toolbarTextDisabled,
                             &toolbarBottomLine,
                             &statusBarTextNormal,
                             &statusBarTextDisabled,
                             &statusBarTextExtendedDisabled})
        *colour = 0;
    // Zero is plain black, a valid colour, so unset needs a value of its own.
    menuRarely = kDarkLightUnset;
}
