#pragma once
// Hue, saturation and luminosity on the 0..240 scale that the colour spectrum shows, to and from
// red, green and blue. These are the plain floating-point formulas with truncated components,
// which the spectrum's pixels follow; the common colour dialog's integer conversion rounds
// differently and gives greys a hue of 160, so the two are not interchangeable.
#include "platform/base/Types.h"

struct Hsl240Colour {
    int hue = 0;        // 0..239 when derived; 240 is accepted and equals 0
    int saturation = 0; // 0..240
    int luminosity = 0; // 0..240
};

COLORREF Hsl240ToRgb(int hue, int saturation, int luminosity);
// Rounded to the nearest step and held to hue 239, saturation 240 and luminosity 240; a grey has
// hue and saturation 0.
Hsl240Colour RgbToHsl240(COLORREF colour);
