#include "ui/dialogs/CFlatWindowShadowMask.h"

#include "platform/gdi/GdiObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The mask of s = 9 and opacity 64 from a separate floating-point run of the same blur (four
// boxes of 7, each across then down, the line ends repeated): row 17, columns 0 to 9, which is
// the middle of the left edge up to the square, and the pixel at (8, 8) beside its corner.
constexpr BYTE kMiddleRow[] = {2, 4, 7, 12, 19, 28, 39, 51, 64, 64};
constexpr BYTE kBesideCorner = 30;

class ShadowMask : public testing::Test {
protected:
    static constexpr int kSize = 9;
    static constexpr int kExtent = 4 * kSize;
    static BYTE At(const std::vector<BYTE>& alpha, int x, int y)
    {
        return alpha[static_cast<std::size_t>(y * kExtent + x)];
    }
};

TEST_F(ShadowMask, HoldsTheOpacityBesideTheSquareAndFallsAwayFromIt)
{
    const std::vector<BYTE> alpha = CFlatWindowShadowMask::ComputeAlpha(kSize, 64);
    ASSERT_EQ(alpha.size(), static_cast<std::size_t>(kExtent * kExtent));
    EXPECT_EQ(At(alpha, kSize - 1, kExtent / 2 - 1), 64);
    for (int x = 0; x < 10; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(At(alpha, x, 17), kMiddleRow[x]);
    }
    EXPECT_EQ(At(alpha, 8, 8), kBesideCorner);
    // The corners lie beyond the blur's reach; the middle of an edge keeps a trace.
    for (const auto& [x, y] :
         {std::pair{0, 0}, std::pair{kExtent - 1, 0}, std::pair{0, kExtent - 1}, std::pair{kExtent - 1, kExtent - 1}})
        EXPECT_EQ(At(alpha, x, y), 0);
    EXPECT_EQ(*std::max_element(alpha.begin(), alpha.end()), 64);
}

TEST_F(ShadowMask, IsSymmetricAndFallsMonotonicallyOutwards)
{
    const std::vector<BYTE> alpha = CFlatWindowShadowMask::ComputeAlpha(kSize, 64);
    for (int y = 0; y < kExtent; ++y) {
        for (int x = 0; x < kExtent; ++x) {
            const BYTE here = At(alpha, x, y);
            ASSERT_EQ(here, At(alpha, kExtent - 1 - x, y)) << x << "," << y;
            ASSERT_EQ(here, At(alpha, x, kExtent - 1 - y)) << x << "," << y;
            ASSERT_EQ(here, At(alpha, y, x)) << x << "," << y;
            // Towards the edge of the left half and of the top half nothing rises.
            if (x > 0 && x < kExtent / 2) {
                ASSERT_LE(At(alpha, x - 1, y), here) << x << "," << y;
            }
            if (y > 0 && y < kExtent / 2) {
                ASSERT_LE(At(alpha, x, y - 1), here) << x << "," << y;
            }
        }
    }
}

TEST_F(ShadowMask, TheOpacityUsesItsLowByte)
{
    const struct {
        int opacity;
        BYTE reference;
    } cases[] = {{0, 0}, {64, 64}, {255, 255}, {300, 44}, {256, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.opacity);
        const std::vector<BYTE> alpha = CFlatWindowShadowMask::ComputeAlpha(kSize, test.opacity);
        EXPECT_EQ(At(alpha, kSize - 1, kExtent / 2 - 1), test.reference);
        EXPECT_EQ(*std::max_element(alpha.begin(), alpha.end()), test.reference);
    }
}

TEST_F(ShadowMask, SmallSizesGiveBoundedMasks)
{
    // s = 1 and 2 have no blur at all (sigma 0): nothing lies outside the square to scale by.
    const struct {
        int size;
        std::size_t pixels;
        BYTE inside;
    } cases[] = {{0, 0, 0}, {1, 16, 64}, {2, 64, 64}, {3, 144, 64}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.size);
        const std::vector<BYTE> alpha = CFlatWindowShadowMask::ComputeAlpha(test.size, 64);
        ASSERT_EQ(alpha.size(), test.pixels);
        if (alpha.empty())
            continue;
        const int extent = 4 * test.size;
        EXPECT_EQ(alpha[static_cast<std::size_t>((extent / 2) * extent + extent / 2)], test.inside);
        EXPECT_LE(*std::max_element(alpha.begin(), alpha.end()), 64);
    }
}

TEST_F(ShadowMask, TheBitmapCarriesTheAlphaOverBlack)
{
    const CFlatWindowShadowMask mask(kSize, 64);
    ASSERT_NE(mask.GetSafeHandle(), nullptr);
    BITMAP description{};
    ASSERT_EQ(mask.GetBitmap(&description), static_cast<int>(sizeof(description)));
    EXPECT_EQ(description.bmWidth, kExtent);
    EXPECT_EQ(description.bmHeight, kExtent);
    EXPECT_EQ(description.bmBitsPixel, 32);
    ASSERT_NE(description.bmBits, nullptr);
    const auto* pixels = static_cast<const std::uint32_t*>(description.bmBits);
    // Top-down rows: row 17 is the middle of the left edge.
    for (int x = 0; x < 10; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(pixels[17 * kExtent + x], static_cast<std::uint32_t>(kMiddleRow[x]) << 24);
        EXPECT_EQ(mask.GetAlpha(x, 17), kMiddleRow[x]);
    }
    EXPECT_EQ(mask.GetAlpha(-1, 17), 0);
    EXPECT_EQ(mask.GetAlpha(kExtent, 17), 0);
}

}
