#pragma once

// Pixel probes of the touch panel's headless pictures: a control that painted shows its edge,
// face and picture; one that did not is a single colour (the back buffer's black, or whatever
// a sibling painted over it).

#include "platform/display/DisplayHeadless.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <string>

namespace touch_paint_probe {

// How many different colours a grid over `control` shows in the picture of `top`, up to two.
inline int ColoursOfControl(const platform::DisplayHeadless& host, HWND top, HWND control)
{
    RECT frame{};
    RECT shown{};
    if (!::GetWindowRect(top, &frame) || !::GetWindowRect(control, &shown))
        return 0;
    bool first = true;
    COLORREF seen = 0;
    for (LONG y = shown.top + 1; y < shown.bottom - 1; y += 2) {
        for (LONG x = shown.left + 1; x < shown.right - 1; x += 2) {
            COLORREF pixel = 0;
            if (!host.ReadWindowPixel(top, POINT{x - frame.left, y - frame.top}, pixel))
                return 0;
            if (first) {
                seen = pixel;
                first = false;
            } else if (pixel != seen) {
                return 2;
            }
        }
    }
    return first ? 0 : 1;
}

inline void ExpectPainted(const platform::DisplayHeadless& host, HWND top, HWND control, const std::string& what)
{
    EXPECT_EQ(ColoursOfControl(host, top, control), 2) << what << " shows as one flat rectangle";
}

}
