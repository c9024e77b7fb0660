#include "ui/dialogs/animate/IndicatorRect.h"

#include "platform/mfc/core/CWnd.h"
#include "ui/neighbours/Views.h"

#include <algorithm>
#include <cstdlib>

namespace Animate {

namespace {

constexpr int kSmallestSide = 64;
constexpr int kFixedUpTo = 256;
constexpr int kFixedHalfSide = 32;
constexpr int kSmallestHalfSide = 8;

// Multiples of 4 and 8 keep the strip sizes few, so that the per-thread cache of strips is not
// filled by windows that differ by a pixel.
int RoundHalfSide(int half)
{
    const int step = half <= 16 ? 4 : 8;
    return std::max(half / step * step, kSmallestHalfSide);
}

}

CRect GetIndicatorRect(CWnd& window)
{
    CRect client;
    window.GetClientRect(&client);
    const int side = std::min(client.Width(), client.Height());
    if (side < kSmallestSide)
        return {};
    int half = RoundHalfSide(side <= kFixedUpTo ? kFixedHalfSide : side / 8);
    // Over an image the wheel stays in proportion to the texts drawn around it.
    // A view that writes no text (height 0) has nothing to keep the wheel in proportion to.
    if (IsBaseView(&window)) {
        const int fontHeight = std::abs(GetViewTextFontHeight(&window));
        if (fontHeight > 0)
            half = std::min(half, fontHeight * 10 / 8 * 8);
    }
    const CPoint centre = client.CenterPoint();
    return {centre.x - half, centre.y - half, centre.x + half, centre.y + half};
}

}
