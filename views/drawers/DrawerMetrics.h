#pragma once
// How thick the overlay lines and how large the overlay texts are in a view. Print-composer
// cells scale with their client area, since a cell is printed far larger than it is shown;
// every other view uses one pixel and the screen text font.
#include "platform/gdi/LogFont.h"

class CBaseView;

namespace views {

// 1, or for a print-composer cell its smaller client side / 500 (at least 1).
int GetLineWidthForView(CBaseView* view);
// 1, or for a print-composer cell two thirds of its line width (at least 1): the offset of the
// black shadow drawn under overlay lines.
int GetThinLineWidthForView(CBaseView* view);
// The print font of a print-composer cell; for any other view and for no view the screen text
// font of the settings.
LOGFONTW GetTextFontForView(CBaseView* view);
// The client height of the view; 0 without a view window.
int ViewClientHeight(CBaseView* view);
}
