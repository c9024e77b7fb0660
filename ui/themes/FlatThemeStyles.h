#pragma once
// What the Blue, Silver and Aqua themes share: selecting one of the styled look's schemes from
// the current resource module, and the caption colours they take from the menu bar.
#include "ui/themes/CVisualManagerFlat.h"

// Selects `style` from the current resource module and records that module as the style's, which
// nothing here frees. False, the selection left as it was, when the module lacks the style.
bool SelectOffice2007Style(CMFCVisualManagerOffice2007::Style style);

// The flat caption's colours following the menu bar: its title texts become the menu bar's
// normal and disabled text, its hot and pressed buttons shades of the caption colour. The theme
// hands in its own colour members.
void TakeMenuBarCaptionColors(const CVisualManagerFlat& theme, COLORREF& activeTitleText, COLORREF& inactiveTitleText,
                              COLORREF& hotBackground, COLORREF& pressedBackground);
