#pragma once
// A text drawn straight onto a DC with a shadow in GDI: what print cells, exported views and
// the in-view widgets use where no cached bitmap is blended.
#include "platform/base/Types.h"

#include <string>

class CDC;

namespace views {

// Transparent background, DT_NOPREFIX added to `format`. With `outline` the text is drawn four
// times in the shadow colour, moved by `offset` left, right, up and down; else once, moved down
// and right. Then the text in its colour, unmoved. The DC's text colour and background mode are
// given back.
void DrawShadowedText(CDC* dc, const RECT& rect, const std::wstring& text, int offset, COLORREF textColour,
                      COLORREF shadowColour, bool outline, UINT format);

}
