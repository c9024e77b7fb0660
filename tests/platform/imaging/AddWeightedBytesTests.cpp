#include "platform/imaging/AddWeightedBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Expected sums worked by hand in 16-bit fixed point: each weight × 65536 rounded, each product
// shifted right by 16 (truncated) before the two are added and clamped to 255. The truncation
// is visible where a real-valued sum would round up (200 × 0.37 + 100 × 0.63 = 137 exactly,
// but 73 + 63 = 136) and where two halves of 1 vanish.
TEST(AddWeightedBytes, TruncatesEachProductAndSaturatesTheSum)
{
    struct Case {
        std::uint8_t a;
        double weightA;
        std::uint8_t b;
        double weightB;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {200, 0.37, 100, 0.63, 136},   // 24248 and 41288: 73 + 63
        {1, 0.5, 1, 0.5, 0},           // each half truncated to 0
        {255, 0.99, 3, 0.01, 252},     // 252 + 0
        {128, 0.75, 64, 0.25, 112},    // exact
        {255, 1.0, 255, 1.0, 255},     // 510 clamped
        {10, 2.0, 20, -1.0, 20},       // negative weight counts as 0
        {0, 1.0, 77, 1.0, 77},
        {90, 0.0, 80, 1.0, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.a) << " x " << c.weightA << " + " << int(c.b) << " x " << c.weightB);
        const std::uint8_t a[1] = {c.a};
        const std::uint8_t b[1] = {c.b};
        std::uint8_t out[1] = {0};
        AddWeightedBytes(1, 1, a, 1, c.weightA, b, 1, c.weightB, out, 1);
        EXPECT_EQ(out[0], c.expected);
    }
}

TEST(AddWeightedBytes, FixedPointWeightsRoundAndClamp)
{
    EXPECT_EQ(FixedPointWeight(0.5), 32768u);
    EXPECT_EQ(FixedPointWeight(0.37), 24248u);   // 24248.32
    EXPECT_EQ(FixedPointWeight(0.63), 41288u);   // 41287.68
    EXPECT_EQ(FixedPointWeight(1.0), 65536u);
    EXPECT_EQ(FixedPointWeight(-0.5), 0u);
    EXPECT_EQ(FixedPointWeight(1000.0), 256u << 16);
}

// Rows of 37 bytes (two vector blocks and a tail) in padded rows; the output written over the
// first input; the padding of every row stays untouched.
TEST(AddWeightedBytes, WritesInPlaceRowByRowAndLeavesPaddingAlone)
{
    constexpr int kWidth = 37;
    constexpr int kRows = 3;
    constexpr std::size_t kStride = 48;
    std::vector<std::uint8_t> a(kStride * kRows, 0xEE);
    std::vector<std::uint8_t> b(kStride * kRows, 0xEE);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kWidth; ++x) {
            a[std::size_t(y) * kStride + std::size_t(x)] = static_cast<std::uint8_t>(x * 7 + y);
            b[std::size_t(y) * kStride + std::size_t(x)] = static_cast<std::uint8_t>(250 - x * 3);
        }
    const std::vector<std::uint8_t> original = a;
    AddWeightedBytes(kWidth, kRows, a.data(), kStride, 0.5, b.data(), kStride, 0.5, a.data(), kStride);
    for (int y = 0; y < kRows; ++y)
        for (std::size_t x = 0; x < kStride; ++x) {
            const std::size_t i = std::size_t(y) * kStride + x;
            SCOPED_TRACE(testing::Message() << "row " << y << " byte " << x);
            if (x >= std::size_t(kWidth)) {
                EXPECT_EQ(a[i], 0xEE);
                continue;
            }
            // Halves: each byte shifted right by one, then added.
            EXPECT_EQ(a[i], (original[i] >> 1) + (b[i] >> 1));
        }
}

TEST(AddWeightedBytes, NothingHappensForEmptyOrMissingPlanes)
{
    std::uint8_t a[4] = {1, 2, 3, 4};
    std::uint8_t out[4] = {9, 9, 9, 9};
    AddWeightedBytes(0, 1, a, 4, 1.0, a, 4, 1.0, out, 4);
    AddWeightedBytes(4, 0, a, 4, 1.0, a, 4, 1.0, out, 4);
    AddWeightedBytes(4, 1, a, 4, 1.0, nullptr, 4, 1.0, out, 4);
    for (std::uint8_t v : out)
        EXPECT_EQ(v, 9);
}

}
