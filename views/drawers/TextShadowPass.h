#pragma once
// Colours a text drawn white on a zeroed 32-bit bitmap and gives it its shadow, so that the
// bitmap can be alpha-blended over a view as it is.
#include "platform/base/Types.h"

#include <cstdint>

namespace views {

// `pixels` holds `width` x `height` 32-bit pixels in bottom-up rows (the last screen row first).
// Every pixel equal to 0x00FFFFFF (the text) becomes `textColour` with alpha 0xFF; the still-zero
// neighbours of text pixels become `shadowColour` with alpha 0xFF: the one a pixel down and right
// on the screen for style 0 (a drop shadow), all eight for any other style (an outline). Colours
// are COLORREF values and are stored as 0xFFRRGGBB. A buffer narrower or lower than 3 pixels is
// left as it is.
void ApplyTextShadow(int width, int height, std::uint32_t* pixels, COLORREF textColour, COLORREF shadowColour,
                     int style);

}
