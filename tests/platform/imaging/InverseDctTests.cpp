/*
 * Checks the inverse DCT functions against a double-precision reference and against values worked
 * by hand. MakeBlock pairs random coefficients with the answer expected for them, and the accuracy
 * test gathers error statistics per sample position over many such blocks. The reduced and DC-only
 * forms get junk in the coefficients they have to ignore, so reading one shows up in the result.
 * The DC-only and saturation tests also keep spare bytes around the 8 x 8 target, so a write
 * outside it is caught.
 */
#include "platform/imaging/InverseDct.h"

#include "tests/platform/imaging/ReferenceDct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

// One test block of the accuracy procedure: random samples in [low, high] (negated when asked)
// taken forward in double, rounded and clipped to the coefficient range; the reference answer is
// their exact inverse rounded and clipped to -256 .. 255.
struct AccuracyBlock {
    std::int16_t coefficients[64];
    int reference[64];
};

// Advances the caller's generator by one block of samples, so successive calls give different
// blocks. Negating swaps the uneven ends of a range: -256 .. 255 becomes -255 .. 256.
AccuracyBlock MakeBlock(std::mt19937& random, int low, int high, bool negate)
{
    std::uniform_int_distribution<int> sample(low, high);
    double samples[64];
    for (double& s : samples)
        s = negate ? -sample(random) : sample(random);
    double forward[64];
    referencedct::Forward(samples, forward);
    AccuracyBlock block{};
    double exact[64];
    double rounded[64];
    for (int i = 0; i < 64; ++i) {
        // Adding 0.5 and taking the floor rounds halves upwards for both signs: 2.5 gives 3 and
        // -2.5 gives -2. The clamp comes before the cast, so the value fits the 16-bit
        // coefficient.
        const double c = std::clamp(std::floor(forward[i] + 0.5), -2048.0, 2047.0);
        block.coefficients[i] = static_cast<std::int16_t>(c);
        rounded[i] = c;
    }
    // The reference starts from the rounded coefficients, not from the original samples. The loss
    // from rounding them is therefore in both answers and does not count as an error of the
    // transform.
    referencedct::Inverse(rounded, exact);
    for (int i = 0; i < 64; ++i)
        block.reference[i] = static_cast<int>(std::clamp(std::floor(exact[i] + 0.5), -256.0, 255.0));
    return block;
}

TEST(InverseDct, MeetsTheVideoDecodingAccuracyOnRandomBlocks)
{
    struct Case {
        int low;
        int high;
        bool negate;
    };
    const Case cases[] = {{-256, 255, false}, {-256, 255, true}, {-5, 5, false},
                          {-5, 5, true},      {-300, 300, false}, {-300, 300, true}};
    constexpr int kBlocks = 10000;
    // One generator with a fixed seed runs through all the cases, so a failure repeats on the next
    // run. Reordering the cases or changing kBlocks changes the blocks that later cases see.
    std::mt19937 random(1180);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.low << ", " << c.high << "]" << (c.negate ? " negated" : ""));
        double sumError[64] = {};
        double sumSquare[64] = {};
        int peak = 0;
        for (int b = 0; b < kBlocks; ++b) {
            const AccuracyBlock block = MakeBlock(random, c.low, c.high, c.negate);
            std::int16_t residual[64];
            InverseDct8x8To16s(block.coefficients, residual);
            // Rows are 10 bytes apart while the residual is packed 8 to a row, so sample i sits at
            // (i / 8) * 10 + i % 8. Sample 63 is at byte 77 of 80.
            std::uint8_t samples[8 * 10];
            InverseDct8x8To8u(block.coefficients, samples, 10);
            for (int i = 0; i < 64; ++i) {
                const int error = residual[i] - block.reference[i];
                peak = std::max(peak, std::abs(error));
                sumError[i] += error;
                // The difference of a 16-bit value and a reference in -256 .. 255 is at most 33023
                // in size, and its square still fits an int.
                sumSquare[i] += error * error;
                // The 8-bit form is the 16-bit form saturated to the sample range.
                ASSERT_EQ(samples[(i / 8) * 10 + i % 8], std::clamp<int>(residual[i], 0, 255)) << "sample " << i;
            }
        }
        double worstSquare = 0.0, worstMean = 0.0, allSquare = 0.0, allError = 0.0;
        for (int i = 0; i < 64; ++i) {
            worstSquare = std::max(worstSquare, sumSquare[i] / kBlocks);
            // The absolute value is taken after summing, so errors of opposite sign cancel. This
            // measures a steady bias at one position, which the squares alone would not tell apart
            // from noise.
            worstMean = std::max(worstMean, std::abs(sumError[i]) / kBlocks);
            allSquare += sumSquare[i];
            allError += sumError[i];
        }
        // If no error exceeds 1, its square is 0 or 1, and the limits become counts. At most 600
        // of the 10000 blocks may be off at one position, and at most 12800 of the 640000 samples
        // of a case.
        EXPECT_LE(peak, 1);
        EXPECT_LE(worstSquare, 0.06);
        EXPECT_LE(allSquare / (64.0 * kBlocks), 0.02);
        EXPECT_LE(worstMean, 0.015);
        EXPECT_LE(std::abs(allError) / (64.0 * kBlocks), 0.0015);
    }
}

TEST(InverseDct, AZeroBlockGivesZeros)
{
    const std::int16_t zeros[64] = {};
    std::int16_t residual[64];
    // Starting from 99 makes a sample that the transform fails to write differ from the expected
    // 0.
    std::fill(std::begin(residual), std::end(residual), std::int16_t{99});
    InverseDct8x8To16s(zeros, residual);
    for (std::int16_t r : residual)
        ASSERT_EQ(r, 0);
    InverseDct4x4To16s(zeros, residual);
    for (std::int16_t r : residual)
        ASSERT_EQ(r, 0);
}

TEST(InverseDct, TheReducedFormFollowsTheFullOneOnSparseBlocks)
{
    std::mt19937 random(44);
    std::uniform_int_distribution<int> coefficient(-2048, 2047);
    for (int b = 0; b < 1000; ++b) {
        std::int16_t full[64] = {};
        // The reduced form must not read the other coefficients: they hold garbage for it.
        std::int16_t reduced[64];
        std::fill(std::begin(reduced), std::end(reduced), std::int16_t{1999});
        // One draw goes to both arrays, so they agree on the top left 4 x 4 corner and differ
        // elsewhere. The divisor grows with frequency: at v = 3, u = 3 the value 2047 becomes 2047
        // / 7 = 292.
        for (int v = 0; v < 4; ++v)
            for (int u = 0; u < 4; ++u)
                full[v * 8 + u] = reduced[v * 8 + u] = static_cast<std::int16_t>(coefficient(random) / (1 + v + u));
        std::int16_t expected[64], got[64];
        InverseDct8x8To16s(full, expected);
        InverseDct4x4To16s(reduced, got);
        for (int i = 0; i < 64; ++i)
            ASSERT_LE(std::abs(got[i] - expected[i]), 1) << "block " << b << " sample " << i;
    }
}

TEST(InverseDct, DcOnlyFillsTheTruncatedEighthSaturated)
{
    struct Case {
        std::int16_t dc;
        int fill;
    };
    // 1023 / 8 = 127.875 -> 127; -9 / 8 = -1.125 -> -1 -> 0; 2047 / 8 = 255.875 -> 255.
    const Case cases[] = {{1023, 127}, {-9, 0}, {2047, 255}, {8, 1}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dc);
        std::int16_t coefficients[64];
        // Only the DC is read.
        std::fill(std::begin(coefficients), std::end(coefficients), std::int16_t{500});
        coefficients[0] = c.dc;
        // The 8 x 8 target has four spare columns and a spare ninth row. Their value 77 is none of
        // the expected fills, so a write there cannot go unnoticed.
        std::uint8_t block[12 * 9];
        std::fill(std::begin(block), std::end(block), std::uint8_t{77});
        InverseDctDcOnlyTo8u(coefficients, block, 12);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(block[y * 12 + x], x < 8 && y < 8 ? c.fill : 77) << x << "," << y;
    }
}

TEST(InverseDct, AdditionsSaturateAtBothEnds)
{
    struct Case {
        int base;
        int add;
        int expected;
    };
    // The sums 10 + 245 and 10 - 10 land exactly on the limits, while 310 and -290 pass them. A
    // wrapping addition would turn 310 into 54.
    const Case cases[] = {{10, 300, 255}, {10, -300, 0}, {10, 245, 255}, {10, -10, 0}, {100, -37, 63}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.base << " + " << c.add);
        constexpr int kStride = 11;
        std::uint8_t block[kStride * 9];
        std::fill(std::begin(block), std::end(block), static_cast<std::uint8_t>(c.base));
        std::uint8_t constant[kStride * 9];
        // The copy is taken before the first addition, so both functions start from the same base
        // and must reach the same result.
        std::copy(std::begin(block), std::end(block), constant);
        std::int16_t residual[64];
        std::fill(std::begin(residual), std::end(residual), static_cast<std::int16_t>(c.add));
        AddResidualSaturate8x8(residual, block, kStride);
        AddConstantSaturate8x8(c.add, constant, kStride);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < kStride; ++x) {
                const int expected = x < 8 && y < 8 ? c.expected : c.base;
                ASSERT_EQ(block[y * kStride + x], expected) << x << "," << y;
                ASSERT_EQ(constant[y * kStride + x], expected) << x << "," << y;
            }
    }
}

TEST(InverseDct, ResidualsAddPerSample)
{
    // A residual that differs per sample lands on its own sample (stride 16 bytes).
    std::int16_t residual[64];
    // The residual runs from -100 to 215, so on a base of 50 the sums run from -50 to 265. Both
    // ends are clamped, and the samples between them have distinct values that reveal a swapped
    // position.
    for (int i = 0; i < 64; ++i)
        residual[i] = static_cast<std::int16_t>(i * 5 - 100);
    std::uint8_t block[8 * 20];
    std::fill(std::begin(block), std::end(block), std::uint8_t{50});
    AddResidualSaturate8x8(residual, block, 20);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(block[(i / 8) * 20 + i % 8], std::clamp(50 + i * 5 - 100, 0, 255)) << i;
}

}
