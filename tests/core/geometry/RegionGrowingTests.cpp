/*
 * Checks RegionGrowing_C against an independent flood fill and against small images whose result
 * can be counted by hand. Each test builds a row-major byte image, hands its pointer and size to a
 * grower, sets the low and high limits, and only then grows from a seed. MaskOf copies the grown
 * region out in the same 0/255 layout that FloodFill returns, so whole masks compare with one
 * equality. The later tests cover seeds that miss the image or the interval, and growing again
 * after the limits change.
 */
#include <queue>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/geometry/RegionGrowing_C.h"

using namespace zolib;

namespace {

// Plain breadth-first 4-connected flood fill: the members of [low, high] reachable from a seed
// that is itself in range.
std::vector<std::uint8_t> FloodFill(const std::vector<std::uint8_t>& image, int w, int h, int sx, int sy,
                                    std::uint8_t low, std::uint8_t high)
{
    std::vector<std::uint8_t> out(image.size(), 0);
    std::queue<std::pair<int, int>> queue;
    const auto in = [&](int x, int y) {
        const std::uint8_t v = image[static_cast<std::size_t>(y * w + x)];
        return low <= v && v <= high;
    };
    // The seed is marked without a look at its value, so the caller must pass one that lies inside
    // the image and inside the limits. Marking comes before queueing, here and in the loop, so no
    // pixel is queued twice and the loop ends.
    out[static_cast<std::size_t>(sy * w + sx)] = 255;
    queue.push({sx, sy});
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop();
        const int nx[4] = {x - 1, x + 1, x, x};
        const int ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k)
            if (nx[k] >= 0 && nx[k] < w && ny[k] >= 0 && ny[k] < h && !out[static_cast<std::size_t>(ny[k] * w + nx[k])] &&
                in(nx[k], ny[k])) {
                out[static_cast<std::size_t>(ny[k] * w + nx[k])] = 255;
                queue.push({nx[k], ny[k]});
            }
    }
    return out;
}

// Reads width times height bytes in one go, which relies on the region's rows following each other
// without padding.
std::vector<std::uint8_t> MaskOf(const RegionGrowing_C& grower)
{
    const Bitmap& r = grower.GetRegion();
    return std::vector<std::uint8_t>(r.GetPixels(), r.GetPixels() + r.GetWidth() * r.GetHeight());
}

}

TEST(RegionGrowing, CheckerboardGrowsOnlyTheSeedsComponent)
{
    const int w = 8, h = 8;
    std::vector<std::uint8_t> image(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image[static_cast<std::size_t>(y * w + x)] = (x + y) % 2 ? 200 : 100;
    RegionGrowing_C grower(image.data(), w, h);
    grower.low = 90;
    grower.high = 110;
    // (2, 2) has an even coordinate sum and holds 100, while its four direct neighbours hold 200.
    // The diagonal neighbours hold 100 as well, so a count above 1 would mean that growth crosses
    // corners.
    ASSERT_TRUE(grower.Grow(2, 2, true));
    EXPECT_EQ(grower.count, 1u);
    EXPECT_EQ(MaskOf(grower), FloodFill(image, w, h, 2, 2, 90, 110));
    for (int i = 0; i < w * h; ++i)
        if (grower.GetRegion().GetAt(i)) {
            EXPECT_TRUE(image[static_cast<std::size_t>(i)] >= 90 && image[static_cast<std::size_t>(i)] <= 110);
        }
}

TEST(RegionGrowing, AgreesWithABreadthFirstFillOnRandomImages)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> value(0, 255);
    for (int k = 0; k < 20; ++k) {
        const int w = 40, h = 30;
        std::vector<std::uint8_t> image(w * h);
        for (auto& v : image)
            v = static_cast<std::uint8_t>(value(random));
        RegionGrowing_C grower(image.data(), w, h);
        const int sx = value(random) % w, sy = value(random) % h;
        const std::uint8_t centre = image[static_cast<std::size_t>(sy * w + sx)];
        // Clamping comes before the narrowing cast: a centre of 30 gives 0 and 120, whereas an
        // unclamped -60 would wrap to 196. The seed's own value thus lies within the limits, as
        // FloodFill requires.
        grower.low = static_cast<std::uint8_t>(std::max(0, centre - 90));
        grower.high = static_cast<std::uint8_t>(std::min(255, centre + 90));
        ASSERT_TRUE(grower.Grow(sx, sy, true));
        const auto expected = FloodFill(image, w, h, sx, sy, grower.low, grower.high);
        EXPECT_EQ(MaskOf(grower), expected);
        EXPECT_EQ(grower.count, static_cast<std::uint32_t>(std::count(expected.begin(), expected.end(), 255)));
        const std::uint32_t count = grower.count;
        // A second growth from the same seed, with the flag false, must leave the count as it was.
        grower.Grow(sx, sy, false);
        EXPECT_EQ(grower.count, count);
    }
}

TEST(RegionGrowing, SeedsOutsideTheImageOrTheInterval)
{
    const std::vector<std::uint8_t> image = {
        0, 0, 0, 0,
        0, 50, 9, 0,
        0, 50, 0, 0,
    };
    RegionGrowing_C grower(image.data(), 4, 3);
    grower.low = 40;
    grower.high = 60;
    // The image is 4 wide, so x = 4 is the first column past its right edge.
    EXPECT_FALSE(grower.Grow(4, 0, true));
    EXPECT_FALSE(grower.Grow(-1, 0, true));
    EXPECT_EQ(grower.count, 0u);
    // (2, 1) is out of range but its left neighbour (1, 1) is in range: the run to its left is
    // filled and the seed itself is not.
    ASSERT_TRUE(grower.Grow(2, 1, true));
    EXPECT_EQ(grower.GetRegion().GetAt(1, 1), 255);
    EXPECT_EQ(grower.GetRegion().GetAt(1, 2), 255);
    EXPECT_EQ(grower.GetRegion().GetAt(2, 1), 0);
    // An out-of-range seed whose left neighbour is out of range too is marked and seeds the
    // rows above and below.
    const std::vector<std::uint8_t> column = {
        0, 50, 0,
        0, 9, 0,
        0, 50, 0,
    };
    RegionGrowing_C single(column.data(), 3, 3);
    single.low = 40;
    single.high = 60;
    ASSERT_TRUE(single.Grow(1, 1, true));
    EXPECT_EQ(single.GetRegion().GetAt(1, 1), 255);
    EXPECT_EQ(single.GetRegion().GetAt(1, 0), 255);
    EXPECT_EQ(single.GetRegion().GetAt(1, 2), 255);
    EXPECT_EQ(single.count, 3u);
}

TEST(RegionGrowing, RegrowFollowsTheInterval)
{
    const int w = 6, h = 1;
    const std::vector<std::uint8_t> image = {10, 20, 30, 40, 50, 60};
    RegionGrowing_C grower(image.data(), w, h);
    grower.low = 20;
    grower.high = 30;
    ASSERT_TRUE(grower.Grow(2, 0, true));
    EXPECT_EQ(grower.count, 2u);
    grower.high = 50;
    // Regrow takes no seed and continues from the (2, 0) given to Grow, but with the current
    // limits: 20 to 50 admits the pixels 20, 30, 40 and 50, hence a count of 4.
    ASSERT_TRUE(grower.Regrow());
    EXPECT_EQ(MaskOf(grower), (std::vector<std::uint8_t>{0, 255, 255, 255, 255, 0}));
    EXPECT_EQ(grower.count, 4u);
    grower.low = 60;
    grower.high = 60;
    // The pixel at x = 5 holds 60 and fits the interval, but the seed holds 30 and does not lead
    // there, so the call fails and the count returns to 0.
    EXPECT_FALSE(grower.Regrow());
    EXPECT_EQ(grower.count, 0u);
}
