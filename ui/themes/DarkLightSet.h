#pragma once
// The light variant the dark scheme carries in its extra sections: the colours, brushes, pens,
// renderers and image lists the dark theme draws windows with that stand outside its dark
// frames (stand-alone dialogs and waveform views without the dark look, windows without a frame
// ancestor). Filled by LoadDarkScheme; emptied by Clear, after which every renderer and list is
// empty and the theme falls back to colour drawing.
#include "platform/base/Types.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/looks/CMFCControlRenderer.h"

// A colour the scheme left unset.
inline constexpr COLORREF kDarkLightUnset = 0xFF000000;

struct DarkLightSet {
    DarkLightSet() = default;
    DarkLightSet(const DarkLightSet&) = delete;
    DarkLightSet& operator=(const DarkLightSet&) = delete;

    // Releases every GDI object and picture and sets every colour back to its value before a
    // load (0; the rarely-used menu colour unset).
    void Clear();

    // MENU_EXTRA.
    COLORREF menuToolbarBorder = 0; // the frame of a popup menu dropped from a toolbar
    COLORREF menuLight = 0;
    COLORREF menuRarely = kDarkLightUnset;
    COLORREF menuBorder = 0;
    COLORREF menuSeparator1 = 0;
    COLORREF menuSeparator2 = 0;
    COLORREF menuGroupText = 0;
    COLORREF menuItemBorder = 0;
    COLORREF menuTextNormal = 0;
    COLORREF menuTextHighlighted = 0;
    COLORREF menuTextDisabled = 0;
    CBrush menuLightBrush;
    CBrush menuGroupBackgroundBrush;
    CPen menuSeparator1Pen;
    CPen menuSeparator2Pen;
    CPen menuItemBorderPen;
    CMFCControlRenderer menuItemBack;
    CMFCControlRenderer menuHighlighted;
    CMFCControlRenderer menuHighlightedDisabled;
    CMFCControlRenderer menuButtonBorder;
    CMFCToolBarImages menuItemCheck;
    CMFCToolBarImages menuItemRadio;

    // BARS/MENUBAR_EXTRA.
    COLORREF menuBarGradientLight = 0;
    COLORREF menuBarGradientDark = 0;
    COLORREF menuBarGradientVertLight = 0;
    COLORREF menuBarGradientVertDark = 0;
    COLORREF menuBarTextNormal = 0;
    COLORREF menuBarTextHighlighted = 0;
    COLORREF menuBarTextDisabled = 0;
    COLORREF menuBarBackground = 0;
    CBrush barBackgroundBrush; // from the menu bar's Bkgnd
    CMFCControlRenderer menuBarButton;

    // BARS/TOOLBAR_EXTRA.
    COLORREF toolbarGradientLight = 0;
    COLORREF toolbarGradientDark = 0;
    COLORREF toolbarDisabled = 0;
    COLORREF toolbarGradientVertLight = 0;
    COLORREF toolbarGradientVertDark = 0;
    COLORREF toolbarCustomizeGradientLight = 0;
    COLORREF toolbarCustomizeGradientDark = 0;
    COLORREF toolbarTextNormal = 0;
    COLORREF toolbarTextHighlighted = 0;
    COLORREF toolbarTextDisabled = 0;
    COLORREF toolbarBottomLine = 0;
    CPen toolbarBottomLinePen;
    // The toolbar separator's two lines: the base scheme's bottom line mixed with a little
    // white, and white (also drawn by the waveform window's buttons).
    CPen toolbarSeparatorPen;
    CPen toolbarSeparatorWhitePen;
    CMFCToolBarImages toolbarGripper;
    CMFCToolBarImages toolbarTear;
    CMFCControlRenderer toolbarButton;
    CMFCControlRenderer toolbarBorder;

    // BARS/STATUSBAR_EXTRA.
    CMFCControlRenderer statusBarBack;
    CMFCControlRenderer statusBarBackExtended;
    CMFCToolBarImages statusBarPaneBorder;
    CMFCToolBarImages statusBarSizeBox;
    COLORREF statusBarTextNormal = 0;
    COLORREF statusBarTextDisabled = 0;
    COLORREF statusBarTextExtendedDisabled = 0;
};
