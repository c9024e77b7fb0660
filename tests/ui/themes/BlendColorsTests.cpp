#include "ui/themes/CVisualManagerFlat.h"

#include <gtest/gtest.h>

namespace {

// Worked by hand: (a x w + b x (255 - w)) / 255 per channel, integer division.
TEST(BlendColors, WeighsEachChannel)
{
    struct Case {
        COLORREF a;
        COLORREF b;
        int weight;
        COLORREF expected;
    };
    const Case cases[] = {
        {RGB(255, 255, 255), RGB(0, 0, 0), 255, RGB(255, 255, 255)},
        {RGB(255, 255, 255), RGB(0, 0, 0), 0, RGB(0, 0, 0)},
        // 255 x 128 / 255 = 128; 100 x 128 / 255 = 50.19 -> 50
        {RGB(255, 100, 0), RGB(0, 0, 0), 128, RGB(128, 50, 0)},
        // (10 x 51 + 200 x 204) / 255 = 41310 / 255 = 162; (0 + 255 x 204) / 255 = 204
        {RGB(10, 0, 255), RGB(200, 255, 255), 51, RGB(162, 204, 255)},
        // Weights outside 0..255 count as the nearest end.
        {RGB(10, 20, 30), RGB(200, 100, 50), 300, RGB(10, 20, 30)},
        {RGB(10, 20, 30), RGB(200, 100, 50), -5, RGB(200, 100, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        EXPECT_EQ(BlendColors(c.a, c.b, c.weight), c.expected);
    }
}

}
