#pragma once
// Where the pixels that pass a test lie in an area of a window on the headless screen: how many
// there are and the smallest box holding them.
#include "tests/WindowScreenshot.h"

#include <algorithm>

namespace thumbnailstest {

struct InkBox {
    int count = 0;
    RECT box{}; // Inverted (right < left) when there is no ink.
};

// `area` is in client coordinates of `window`; `isInk` takes a COLORREF.
template <typename IsInk>
InkBox InkWhere(HWND window, const RECT& area, IsInk isInk)
{
    InkBox ink;
    ink.box = RECT{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (isInk(qvtest::ScreenPixel(window, POINT{x, y}))) {
                ++ink.count;
                ink.box.left = std::min<LONG>(ink.box.left, x);
                ink.box.top = std::min<LONG>(ink.box.top, y);
                ink.box.right = std::max<LONG>(ink.box.right, x + 1);
                ink.box.bottom = std::max<LONG>(ink.box.bottom, y + 1);
            }
    return ink;
}

}
