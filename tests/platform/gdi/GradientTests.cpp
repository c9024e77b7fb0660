// Linear gradients: the colour of each pixel by its place along the angle, worked out by hand.
#include "GdiTestSupport.h"
#include "platform/gdi/GradientFunctions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gditest::kWhite;
using gditest::MemorySurface;
using gditest::Probe;

constexpr COLORREF kFrom = RGB(0, 100, 200);
constexpr COLORREF kTo = RGB(200, 100, 0);
constexpr COLORREF kMiddle = RGB(100, 100, 100);

struct GradientCase {
    const char* name;
    RECT rect;
    int angle;
    std::vector<Probe> probes;
    COLORREF from = kFrom;
    COLORREF to = kTo;
};

TEST(LinearGradients, EachPixelTakesTheColourOfItsPlaceAlongTheAngle)
{
    // The rectangle (1, 1)-(6, 4) is five columns and three rows: along x the places are 0 to 4
    // (quarters), along y 0 to 2 (halves).
    const std::vector<GradientCase> cases = {
        {"0: from the left column to the right one", {1, 1, 6, 4}, 0,
         {{1, 1, kFrom}, {2, 3, RGB(50, 100, 150)}, {3, 2, kMiddle}, {5, 3, kTo}, {0, 1, kWhite}, {6, 1, kWhite},
          {3, 4, kWhite}}},
        {"90: from the top row to the bottom one", {1, 1, 6, 4}, 90,
         {{1, 1, kFrom}, {5, 1, kFrom}, {2, 2, kMiddle}, {4, 3, kTo}, {3, 0, kWhite}, {3, 4, kWhite}}},
        {"180: from the right column to the left one", {1, 1, 6, 4}, 180,
         {{1, 1, kTo}, {2, 2, RGB(150, 100, 50)}, {5, 3, kFrom}}},
        {"270 and -90: from the bottom row to the top one", {1, 1, 6, 4}, -90,
         {{1, 1, kTo}, {3, 2, kMiddle}, {5, 3, kFrom}}},
        {"450 is 90", {1, 1, 6, 4}, 450, {{3, 1, kFrom}, {3, 3, kTo}}},
        // On a 3 x 3 square at 45 degrees the place is (x + y) / 4 of the way.
        {"45: along the diagonal", {0, 0, 3, 3}, 45,
         {{0, 0, kFrom}, {1, 0, RGB(50, 100, 150)}, {2, 0, kMiddle}, {1, 1, kMiddle}, {0, 2, kMiddle},
          {2, 1, RGB(150, 100, 50)}, {2, 2, kTo}}},
        // Halfway between 0 and 255 rounds up.
        {"rounding", {0, 0, 3, 1}, 0, {{1, 0, RGB(128, 100, 100)}}, RGB(0, 100, 100), RGB(255, 100, 100)},
    };
    for (const GradientCase& test : cases) {
        SCOPED_TRACE(test.name);
        MemorySurface surface(8, 6);
        ASSERT_TRUE(FillLinearGradient(surface.Dc(), test.rect, test.from, test.to, test.angle));
        for (const Probe& probe : test.probes)
            EXPECT_EQ(surface.At(probe.x, probe.y), probe.expected) << probe.x << "," << probe.y;
    }
}

TEST(LinearGradients, AnEmptyRectangleOrOneColumnPaintsSafely)
{
    MemorySurface surface(4, 4);
    EXPECT_FALSE(FillLinearGradient(surface.Dc(), RECT{2, 2, 2, 4}, kFrom, kTo, 0));
    EXPECT_FALSE(FillLinearGradient(surface.Dc(), RECT{3, 3, 1, 1}, kFrom, kTo, 90));
    EXPECT_EQ(surface.At(2, 2), kWhite);
    // A single column along x has nowhere to go: all of it is the first colour.
    EXPECT_TRUE(FillLinearGradient(surface.Dc(), RECT{1, 0, 2, 4}, kFrom, kTo, 0));
    EXPECT_EQ(surface.At(1, 3), kFrom);
}

}
