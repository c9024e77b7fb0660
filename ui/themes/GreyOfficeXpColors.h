#pragma once
// The Office XP colours of the dark theme: the same roles as the flat highlight look's, but every
// mixed colour is a grey worked out from the sums of the channels, so that no tint of the system
// colours shows through the dark scheme where the scheme gives no colour of its own.
#include "platform/base/Types.h"

struct GreyOfficeXpColors {
    COLORREF menuLight = 0;
    COLORREF barBackground = 0;
    COLORREF menuRarelyUsed = 0;
    COLORREF inactiveTabText = 0;
    COLORREF highlight = 0;
    COLORREF highlightDown = 0;
    COLORREF highlightChecked = 0;
    COLORREF menuItemBorder = 0;
    COLORREF separator = 0;
    COLORREF paneBorder = 0;
    COLORREF menuBorder = 0;
    COLORREF floatToolBarBorder = 0;
    COLORREF office2003Separator = 0;
    COLORREF tabBack = 0;

    bool operator==(const GreyOfficeXpColors&) const = default;
};

// From the manager's window colour, the bar face, the highlight and the bar shadow colour.
GreyOfficeXpColors MakeGreyOfficeXpColors(COLORREF window, COLORREF face, COLORREF highlight, COLORREF barShadow);
