#pragma once
// Stand-alone markup laid out with the master style sheet alone, for the HTML tooltips: no
// requests are made, so style sheets and pictures the markup names are not drawn.
#include "platform/base/Types.h"

#include <string_view>

namespace platform::html {

// The size the UTF-8 markup takes at most `maxWidth` pixels wide, with the fonts of `dc`'s
// resolution; (0, 0) for no markup.
SIZE MeasureFragment(std::string_view markup, int maxWidth, HDC dc);
// Draws the markup into the rectangle (laid out at its width, clipped to it).
void DrawFragment(HDC dc, const RECT& rect, std::string_view markup);

}
