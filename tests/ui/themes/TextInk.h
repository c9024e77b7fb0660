#pragma once
// The colour text was drawn in, read back from its pixels: antialiased text has few pixels of
// exactly its colour, and the one that differs most from the background is that colour.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"

namespace flatmanagertest {

// The pixel of `area` that differs most from `background`, read through `at(x, y)`;
// `background` when nothing there differs.
template <typename PixelAt>
COLORREF StrongestInk(const CRect& area, COLORREF background, PixelAt at)
{
    const auto distance = [background](COLORREF c) {
        const int r = GetRValue(c) - GetRValue(background);
        const int g = GetGValue(c) - GetGValue(background);
        const int b = GetBValue(c) - GetBValue(background);
        return r * r + g * g + b * b;
    };
    COLORREF strongest = background;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (const COLORREF pixel = at(x, y); distance(pixel) > distance(strongest))
                strongest = pixel;
    return strongest;
}

} // namespace flatmanagertest
