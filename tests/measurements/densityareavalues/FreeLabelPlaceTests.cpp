// The free place for a density area's label on region masks drawn by hand: the four corners'
// walks (the position each first met the region at) and the winner with the place it gives,
// worked by hand for triangles that leave one corner of their bounding box empty, a square and a
// region too small to walk; and the place kept inside the view, left or right of, above or below,
// or centred on the region.
#include "tests/measurements/densityareavalues/RegionMasks.h"

#include "measurements/objects/RegionLabelPlacement.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace densityareavaluestest {
namespace {

using measurements::FindFreeLabelPlace;
using measurements::FreeLabelSearch;
using measurements::KeepLabelInView;

// Regions of 21 x 21 pixels from image pixel (40, 50): the mask's pixels 1 to 21 each way, a walk
// step of 2 each way (a tenth of the extent 20). Each triangle leaves the corner of its bounding
// box opposite its right angle empty; the 3 x 3 label walking in from there goes furthest. The
// corners are top-left, bottom-left, bottom-right and top-right, in the order they are tried.
bool InRegion(std::int32_t i, std::int32_t j)
{
    return i >= 1 && i <= 21 && j >= 1 && j <= 21;
}

RegionMask Triangle(bool (*inside)(std::int32_t, std::int32_t))
{
    return MakeRegionMask(40, 50, 20, 20,
                          [inside](std::int32_t i, std::int32_t j) { return InRegion(i, j) && inside(i, j); });
}

TEST(FreeLabelPlace, EachCornerWalksInUntilItMeetsTheRegionAndTheOneThatWentFurthestWins)
{
    struct Case {
        const char* name;
        RegionMask region;
        std::int32_t labelWidth;
        std::int32_t labelHeight;
        std::array<std::int32_t, 4> touches;
        std::int32_t winner;
        RECT place;
    };
    Case cases[] = {
        // The top-right corner is empty: its box of [20 - 2k, 23 - 2k) x [2k - 3, 2k) meets the
        // pixel (10, 10) on its bottom edge at k = 5 (the sixth position) and stays at the fifth,
        // [12, 15) x [5, 8); the other three meet the region at their second position.
        {"lower-left triangle",
         Triangle([](std::int32_t i, std::int32_t j) { return i <= j; }),
         3,
         3,
         {2, 2, 2, 6},
         3,
         RECT{40 + 12, 50 + 5, 40 + 15, 50 + 8}},
        // Its mirror on the diagonal: the bottom-left corner walks in, the tie of the two after it
        // does not matter.
        {"upper-right triangle",
         Triangle([](std::int32_t i, std::int32_t j) { return i >= j; }),
         3,
         3,
         {2, 6, 2, 2},
         1,
         RECT{40 + 5, 50 + 12, 40 + 8, 50 + 15}},
        // The top-left corner empty: its box [2k - 3, 2k) each way meets (11, 12) at k = 6. The
        // bottom-left and top-right boxes first see the pixels (3, 19) and (19, 3) at k = 2.
        {"lower-right triangle",
         Triangle([](std::int32_t i, std::int32_t j) { return i + j >= 22; }),
         3,
         3,
         {7, 3, 2, 3},
         0,
         RECT{40 + 7, 50 + 7, 40 + 10, 50 + 10}},
        // The bottom-right corner empty: its box [20 - 2k, 23 - 2k) each way meets (10, 10) at
        // k = 5.
        {"upper-left triangle",
         Triangle([](std::int32_t i, std::int32_t j) { return i + j <= 22; }),
         3,
         3,
         {2, 2, 6, 2},
         2,
         RECT{40 + 12, 50 + 12, 40 + 15, 50 + 15}},
        // A full square: every corner meets it at the second position, all tie and the last (top
        // right) wins, its box staying at the start outside the corner.
        {"square", MakeRegionMask(40, 50, 20, 20, InRegion), 3, 3, {2, 2, 2, 2}, 3, RECT{40 + 20, 50 - 3, 40 + 23, 50}},
        // Under 10 pixels each way the steps are 0: no corner's box moves or meets the region, all
        // count 9, and the label sits outside the top-right corner of the bounding box.
        {"region of 8 x 6 pixels",
         MakeRegionMask(40, 50, 7, 5,
                        [](std::int32_t i, std::int32_t j) { return i >= 1 && i <= 8 && j >= 1 && j <= 6; }),
         12,
         4,
         {9, 9, 9, 9},
         3,
         RECT{40 + 7, 50 - 4, 40 + 7 + 12, 50}},
        {"region of one pixel",
         MakeRegionMask(40, 50, 0, 0, [](std::int32_t i, std::int32_t j) { return i == 1 && j == 1; }),
         5,
         5,
         {9, 9, 9, 9},
         3,
         RECT{40, 50 - 5, 40 + 5, 50}},
        // Drawn as text: a ring of 11 x 11 pixels (step 1 each way) and a 2 x 2 label. The other
        // corners' boxes meet the ring at their third position; the bottom-right one, whose edges
        // are clipped short of the ring's last column and row, walks through the clear inside
        // without meeting it, all nine positions, and stays at the ninth.
        {"ring drawn by hand",
         DrawRegionMask(40, 50,
                        {
                            ".............",
                            ".###########.",
                            ".#.........#.",
                            ".#.........#.",
                            ".#.........#.",
                            ".#.........#.",
                            ".#.........#.",
                            ".#.........#.",
                            ".#.........#.",
                            ".#.........#.",
                            ".#.........#.",
                            ".###########.",
                            ".............",
                        }),
         2,
         2,
         {3, 3, 9, 3},
         2,
         RECT{40 + 2, 50 + 2, 40 + 4, 50 + 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FreeLabelSearch search = FindFreeLabelPlace(*c.region.mask, c.region.bounds, c.labelWidth, c.labelHeight);
        EXPECT_EQ(search.touches, c.touches);
        EXPECT_EQ(search.winner, c.winner);
        EXPECT_EQ(search.place.left, c.place.left);
        EXPECT_EQ(search.place.top, c.place.top);
        EXPECT_EQ(search.place.right, c.place.right);
        EXPECT_EQ(search.place.bottom, c.place.bottom);
    }
}

// A label of 40 x 20 client pixels in a view of 200 x 100.
TEST(FreeLabelPlace, ThePlaceIsKeptInsideTheViewBesideOrCentredOnTheRegion)
{
    struct Case {
        const char* name;
        POINT place;
        RECT region;
        POINT kept;
    };
    const Case cases[] = {
        {"inside the view", {90, 40}, {50, 30, 80, 60}, {90, 40}},
        {"left of the view: right of the region", {-10, 40}, {50, 30, 80, 60}, {80, 40}},
        // 190 + 40 passes the right edge: centred, (190 - 40 - 150) / 2 + 150.
        {"left of the view, no room right of the region", {-10, 40}, {150, 30, 190, 60}, {150, 40}},
        {"past the right edge: left of the region", {180, 40}, {50, 30, 80, 60}, {10, 40}},
        // 20 - 40 < 0: centred, (190 - 40 - 20) / 2 + 20.
        {"past the right edge, no room left of the region", {180, 40}, {20, 30, 190, 60}, {85, 40}},
        {"above the view: below the region", {90, -5}, {50, 30, 80, 60}, {90, 60}},
        // 90 + 20 passes the bottom: centred, (90 - 30 - 20) / 2 + 30.
        {"above the view, no room below the region", {90, -5}, {50, 30, 80, 90}, {90, 50}},
        {"past the bottom: above the region", {90, 90}, {50, 30, 80, 60}, {90, 10}},
        // 10 - 20 < 0: centred, truncating (95 - 10 - 20) / 2 + 10 = 42.5.
        {"past the bottom, no room above the region", {90, 90}, {50, 10, 80, 95}, {90, 42}},
        {"left of and above the view", {-1, -1}, {50, 30, 80, 60}, {80, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT kept = KeepLabelInView(c.place, 40, 20, c.region, 200, 100);
        EXPECT_EQ(kept.x, c.kept.x);
        EXPECT_EQ(kept.y, c.kept.y);
    }
}

}
}
