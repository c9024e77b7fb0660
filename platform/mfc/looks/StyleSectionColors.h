#pragma once
// The values of a look's style that the styled manager keeps section by section, for the
// drawing of the controls that read them and for the program's themes. Each starts at a default
// worked out from the global colours and is replaced by the style's value when that parses.
#include "platform/base/Types.h"
#include "platform/controls/ImageListFunctions.h"

#include <string>

// GLOBALS: the global colours a style gives its bars, kept per manager (and so per interface
// thread) rather than in the process-wide global data.
struct StyleGlobalColors {
    COLORREF barText = 0;
    COLORREF barFace = 0;
    COLORREF activeCaption = 0;
    COLORREF captionText = 0;
    COLORREF inactiveCaption = 0;
    COLORREF inactiveCaptionText = 0;
    COLORREF barShadow = 0;
    COLORREF barDkShadow = 0;
    COLORREF barLight = 0;
    COLORREF floatToolBarBorder = 0;
    COLORREF highlightGradientDark = 0;
    COLORREF highlightGradientLight = 0;
    COLORREF highlightDnGradientDark = 0;
    COLORREF highlightDnGradientLight = 0;
    COLORREF highlightCheckedGradientDark = 0;
    COLORREF highlightCheckedGradientLight = 0;
    COLORREF pressedButtonBorder = 0;
    COLORREF highlight = 0;
    COLORREF highlightText = 0;
    COLORREF menuShadowColor = 0;
};

// GLOBALS/TOOLTIP.
struct StyleToolTipValues {
    BOOL drawSeparator = FALSE;
    BOOL roundedCorners = FALSE;
    COLORREF fill = 0;
    COLORREF fillGradient = 0;
    COLORREF text = 0;
    COLORREF border = 0;
};

// MAINWND/CAPTION/FONT: the caption's font (FACENAME, HEIGHT, WEIGHT); empty face: the frame's
// own font.
struct StyleCaptionFont {
    std::string faceName;
    int height = 0;
    int weight = 0;
};

// MENU/COLORS, or MENU/ImagesColor for all six when there is no COLORS: the colours menu
// images are drawn in. CLR_NONE: the images keep their own.
struct StyleMenuImageColors {
    COLORREF black = CLR_NONE;
    COLORREF black2 = CLR_NONE;
    COLORREF gray = CLR_NONE;
    COLORREF ltGray = CLR_NONE;
    COLORREF white = CLR_NONE;
    COLORREF dkGray = CLR_NONE;
};

// BARS/CAPTIONBAR.
struct StyleCaptionBarColors {
    COLORREF gradientLight = 0;
    COLORREF gradientDark = 0;
    COLORREF textNormal = 0;
};

// EDIT.
struct StyleEditColors {
    COLORREF borderNormal = 0;
    COLORREF borderHighlighted = 0;
    COLORREF borderDisabled = 0;
    COLORREF selection = 0;
};

// COMBO and COMBO/BUTTON.
struct StyleComboColors {
    COLORREF borderNormal = 0;
    COLORREF borderHighlighted = 0;
    COLORREF borderDisabled = 0;
    COLORREF borderPressed = 0;
    COLORREF selection = 0;
    COLORREF gradientStartNormal = 0;
    COLORREF gradientFinishNormal = 0;
    COLORREF gradientStartHighlighted = 0;
    COLORREF gradientFinishHighlighted = 0;
    COLORREF gradientStartDisabled = 0;
    COLORREF gradientFinishDisabled = 0;
    COLORREF gradientStartPressed = 0;
    COLORREF gradientFinishPressed = 0;
    COLORREF btnBorderNormal = 0;
    COLORREF btnBorderHighlighted = 0;
    COLORREF btnBorderDisabled = 0;
    COLORREF btnBorderPressed = 0;
};

// TASK: the task pane, its GROUP/NORMAL and GROUP/SPECIAL groups and GROUP/BORDER.
struct StyleTaskGroupColors {
    COLORREF captionDarkNormal = 0;
    COLORREF captionLightNormal = 0;
    COLORREF captionDarkHighlighted = 0;
    COLORREF captionLightHighlighted = 0;
    COLORREF captionTextNormal = 0;
    COLORREF captionTextHighlighted = 0;
    COLORREF areaDarkNormal = 0;
    COLORREF areaLightNormal = 0;
};
struct StyleTaskColors {
    COLORREF gradientDark = 0;
    COLORREF gradientLight = 0;
    StyleTaskGroupColors normal;
    StyleTaskGroupColors special;
    COLORREF groupBorder = 0;
};

// TABS and TABS/FLAT.
struct StyleTabColors {
    COLORREF textActive = 0;
    COLORREF textInactive = 0;
    COLORREF flatBlack = 0;
    COLORREF flatHighlight = 0;
    COLORREF flatBorderInnerNormal = 0;
    COLORREF flatBorderInnerActive = 0;
    COLORREF flatBorderOuterNormal = 0;
    COLORREF flatBorderOuterActive = 0;
};

// HEADER.
struct StyleHeaderColors {
    COLORREF normalStart = 0;
    COLORREF normalFinish = 0;
    COLORREF normalBorder = 0;
    COLORREF highlightedStart = 0;
    COLORREF highlightedFinish = 0;
    COLORREF highlightedBorder = 0;
    COLORREF pressedStart = 0;
    COLORREF pressedFinish = 0;
    COLORREF pressedBorder = 0;
};

// The texts of RIBBON: categories, panels, the panel edit, context categories, key tips and
// hyperlinks.
struct StyleRibbonColors {
    COLORREF categoryTextNormal = 0;
    COLORREF categoryTextHighlighted = 0;
    COLORREF categoryTextDisabled = 0;
    COLORREF panelCaptionTextNormal = 0;
    COLORREF panelCaptionTextHighlighted = 0;
    COLORREF panelTextNormal = 0;
    COLORREF panelTextHighlighted = 0;
    COLORREF editNormal = 0;
    COLORREF editHighlighted = 0;
    COLORREF editDisabled = 0;
    COLORREF editPressed = 0;
    COLORREF editBorderNormal = 0;
    COLORREF editBorderHighlighted = 0;
    COLORREF editBorderDisabled = 0;
    COLORREF editBorderPressed = 0;
    COLORREF editSelection = 0;
    COLORREF contextCategoryTextNormal = 0;
    COLORREF contextCategoryTextHighlighted = 0;
    COLORREF contextCategoryTextDisabled = 0;
    COLORREF contextCaptionTextNormal = 0;
    COLORREF contextPanelCaptionTextNormal = 0;
    COLORREF contextPanelCaptionTextHighlighted = 0;
    COLORREF contextPanelTextNormal = 0;
    COLORREF contextPanelTextHighlighted = 0;
    COLORREF keyTipTextNormal = 0;
    COLORREF keyTipTextDisabled = 0;
    COLORREF hyperlinkInactive = 0;
    COLORREF hyperlinkActive = 0;
    COLORREF hyperlinkStatusBarInactive = 0;
    COLORREF hyperlinkStatusBarActive = 0;
};

// OUTLOOK.
struct StyleOutlookColors {
    COLORREF captionText = 0;
    COLORREF pageButtonTextNormal = 0;
    COLORREF pageButtonTextHighlighted = 0;
    COLORREF pageButtonTextPressed = 0;
};

// POPUP: the gradient behind popup windows.
struct StylePopupColors {
    COLORREF gradientFillLight = 0;
    COLORREF gradientFillDark = 0;
};
