/*
 * Converts between COLORREF and a hue, saturation and luminosity scaled to 240, in floating point.
 * Towards RGB, two bounds come from saturation and luminosity, and one piecewise function is
 * sampled at three hues a third of a turn apart. Back, the largest and smallest components give
 * luminosity and saturation, and the largest one picks the hue's sector. Components are truncated
 * one way and steps rounded the other, so a round trip need not return its input.
 */
#include "ui/controls/Hsl240Colour.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kScale = 240.0;

double Hsl240Channel(double m1, double m2, double t)
{
    // A hue in 0..1 arrives shifted by at most a third of a turn, so one wrap either way is
    // enough.
    if (t < 0.0)
        t += 1.0;
    if (t > 1.0)
        t -= 1.0;
    if (t < 1.0 / 6.0)
        return m1 + (m2 - m1) * 6.0 * t;
    if (t < 0.5)
        return m2;
    if (t < 2.0 / 3.0)
        return m1 + (m2 - m1) * (2.0 / 3.0 - t) * 6.0;
    return m1;
}

BYTE TruncatedComponent(double value)
{
    return static_cast<BYTE>(std::clamp(static_cast<int>(255.0 * value), 0, 255));
}

}

COLORREF Hsl240ToRgb(int hue, int saturation, int luminosity)
{
    if (saturation == 0) {
        const BYTE grey = TruncatedComponent(luminosity / kScale);
        return RGB(grey, grey, grey);
    }
    const double h = hue / kScale;
    const double s = saturation / kScale;
    const double l = luminosity / kScale;
    // Hue 0, saturation 240, luminosity 120 gives l = 0.5, m2 = 1 and m1 = 0, which is pure red.
    const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
    const double m1 = 2.0 * l - m2;
    return RGB(TruncatedComponent(Hsl240Channel(m1, m2, h + 1.0 / 3.0)), TruncatedComponent(Hsl240Channel(m1, m2, h)),
               TruncatedComponent(Hsl240Channel(m1, m2, h - 1.0 / 3.0)));
}

Hsl240Colour RgbToHsl240(COLORREF colour)
{
    const double r = GetRValue(colour) / 255.0;
    const double g = GetGValue(colour) / 255.0;
    const double b = GetBValue(colour) / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double l = (high + low) / 2.0;
    double h = 0.0;
    double s = 0.0;
    if (high != low) {
        const double d = high - low;
        s = l <= 0.5 ? d / (high + low) : d / (2.0 - high - low);
        // Hue counts in sixths of a turn and can be negative only when red is largest: RGB 255, 0,
        // 255 gives -1, then -1/6, wrapped to 5/6, which is step 200.
        if (r == high)
            h = (g - b) / d;
        else if (g == high)
            h = 2.0 + (b - r) / d;
        else
            h = 4.0 + (r - g) / d;
        h /= 6.0;
        if (h < 0.0)
            h += 1.0;
    }
    const auto rounded = [](double value, int limit) {
        return std::clamp(static_cast<int>(value * kScale + 0.5), 0, limit);
    };
    // A hue of 0.999 would round to 240, the same angle as 0, so it is held at 239.
    return {rounded(h, 239), rounded(s, 240), rounded(l, 240)};
}
