/*
 * Converts colours between RGB and hue, luminosity and saturation in integer arithmetic alone.
 * RgbToHls works from the largest and smallest channel; HlsToRgb rebuilds those two bounds and has
 * HueToChannel place each channel between them. Divisions add half the divisor first to round, so
 * a round trip can still shift a channel slightly. Pure red, for example, becomes hue 0,
 * luminosity 120, saturation 240, and converts back to 255, 0, 0.
 */
#include "platform/mfc/looks/ColourConversion.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kRgbMaximum = 255;
// Pure blue has this hue, 160, too, so a grey is told by its zero saturation.
constexpr int kUndefinedHue = kHlsMaximum * 2 / 3;

// One channel from the two luminosity bounds and a hue, all in integer arithmetic with
// rounding, as the inverse of RgbToHls.
int HueToChannel(int low, int high, int hue)
{
    // Callers shift a hue of 0..240 by at most 80 either way, so one turn brings it back into
    // range.
    if (hue < 0)
        hue += kHlsMaximum;
    if (hue > kHlsMaximum)
        hue -= kHlsMaximum;
    // The channel climbs from low to high over 40 hue units: with bounds 0 and 240, hue 10 gives
    // (2400 + 20) / 40 = 60.
    if (hue < kHlsMaximum / 6)
        return low + ((high - low) * hue + kHlsMaximum / 12) / (kHlsMaximum / 6);
    if (hue < kHlsMaximum / 2)
        return high;
    if (hue < kHlsMaximum * 2 / 3)
        return low + ((high - low) * (kHlsMaximum * 2 / 3 - hue) + kHlsMaximum / 12) / (kHlsMaximum / 6);
    return low;
}

}

HlsColour RgbToHls(COLORREF colour)
{
    const int red = static_cast<int>(colour & 0xFF);
    const int green = static_cast<int>((colour >> 8) & 0xFF);
    const int blue = static_cast<int>((colour >> 16) & 0xFF);
    const int high = std::max({red, green, blue});
    const int low = std::min({red, green, blue});
    HlsColour result;
    result.luminosity = ((high + low) * kHlsMaximum + kRgbMaximum) / (2 * kRgbMaximum);
    // Leaving here for greys also keeps the divisors below from being zero: range, sum for black,
    // and 510 - sum for white.
    if (high == low) {
        result.hue = kUndefinedHue;
        return result;
    }
    const int sum = high + low;
    const int range = high - low;
    if (result.luminosity <= kHlsMaximum / 2)
        result.saturation = (range * kHlsMaximum + sum / 2) / sum;
    else
        result.saturation = (range * kHlsMaximum + (2 * kRgbMaximum - sum) / 2) / (2 * kRgbMaximum - sum);
    const auto delta = [&](int channel) { return ((high - channel) * (kHlsMaximum / 6) + range / 2) / range; };
    int hue;
    if (red == high)
        hue = delta(blue) - delta(green);
    else if (green == high)
        hue = kHlsMaximum / 3 + delta(red) - delta(blue);
    else
        hue = kHlsMaximum * 2 / 3 + delta(green) - delta(red);
    // Red is highest and blue exceeds green: 255, 0, 128 gives 20 - 40 = -20, which wraps to 220.
    if (hue < 0)
        hue += kHlsMaximum;
    if (hue >= kHlsMaximum)
        hue -= kHlsMaximum;
    result.hue = hue;
    return result;
}

COLORREF HlsToRgb(const HlsColour& colour)
{
    const int hue = std::clamp(colour.hue, 0, kHlsMaximum);
    const int luminosity = std::clamp(colour.luminosity, 0, kHlsMaximum);
    const int saturation = std::clamp(colour.saturation, 0, kHlsMaximum);
    if (saturation == 0) {
        const auto grey = static_cast<BYTE>((luminosity * kRgbMaximum + kHlsMaximum / 2) / kHlsMaximum);
        return RGB(grey, grey, grey);
    }
    const int high = luminosity <= kHlsMaximum / 2
                         ? (luminosity * (kHlsMaximum + saturation) + kHlsMaximum / 2) / kHlsMaximum
                         : luminosity + saturation - (luminosity * saturation + kHlsMaximum / 2) / kHlsMaximum;
    // Mirrors high about the luminosity, so the midpoint of the two bounds stays the luminosity.
    const int low = 2 * luminosity - high;
    const auto channel = [&](int shift) {
        const int value = (HueToChannel(low, high, hue + shift) * kRgbMaximum + kHlsMaximum / 2) / kHlsMaximum;
        return static_cast<BYTE>(std::clamp(value, 0, kRgbMaximum));
    };
    return RGB(channel(kHlsMaximum / 3), channel(0), channel(-kHlsMaximum / 3));
}

}
