#pragma once
// Two colours mixed by a percentage, as the skinned controls derive their shades from the look's
// colours: per channel (a x percentOfA + b x (100 - percentOfA)) / 100, truncated.
#include "platform/base/Types.h"

constexpr COLORREF MixColours(COLORREF a, COLORREF b, int percentOfA)
{
    const auto mix = [percentOfA](int x, int y) {
        return static_cast<BYTE>((x * percentOfA + y * (100 - percentOfA)) / 100);
    };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}
