#pragma once
// Colours between red, green and blue (0..255) and hue, luminosity and saturation, each on the
// 0..240 scale the colour dialog shows.
#include "platform/base/Types.h"

namespace platform {

inline constexpr int kHlsMaximum = 240;

struct HlsColour {
    int hue = 0;          // 0..239; 160 for a grey, whose hue is undefined
    int luminosity = 0;   // 0..240
    int saturation = 0;   // 0..240
};

HlsColour RgbToHls(COLORREF colour);
// Values outside the scale are clamped to it.
COLORREF HlsToRgb(const HlsColour& colour);
}
