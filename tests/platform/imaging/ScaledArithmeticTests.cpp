/*
 * Checks scaling of integer planes (copy, maximum, minimum) and accumulation through a float
 * plane, using small planes with results worked by hand. Plane builds a padded plane from a short
 * list and ExpectPlane compares a whole plane with such a list, padding included. The integer
 * functions compute v * scale + offset, then round and saturate to the target type. The float
 * functions split that work: FloatSet starts a plane, FloatAccumulate adds to it, and
 * FloatToInteger rounds and saturates at the end.
 */
#include "platform/imaging/FloatAccumulation.h"
#include "platform/imaging/ScaledArithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Three samples in rows padded to 4 samples; the padding of the target must stay untouched.
constexpr int kWidth = 3;
constexpr int kHeight = 2;
// Counted in samples. The functions take strides in bytes, so calls pass kPitch * 2 for 16-bit
// planes and kPitch * 4 for float planes.
constexpr int kPitch = 4;

// A plane of samples given row by row; an empty list leaves every sample at the padding value.
template <typename T>
std::vector<T> Plane(std::initializer_list<int> rowMajor, T padding)
{
    std::vector<T> plane(kPitch * kHeight, padding);
    if (rowMajor.size() == 0)
        return plane;
    // A list that is not empty must hold at least kWidth * kHeight = 6 values, since the loop
    // reads that many without checking for the end. They land at indices 0 to 2 and 4 to 6, which
    // leaves 3 and 7 as padding.
    auto value = rowMajor.begin();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            plane[static_cast<std::size_t>(y * kPitch + x)] = static_cast<T>(*value++);
    return plane;
}

// Compares the padding together with the samples, so a write past the width fails just as a wrong
// sample does. T has to be named at the call when the padding is an int literal.
template <typename T>
void ExpectPlane(const std::vector<T>& plane, std::initializer_list<int> rowMajor, T padding)
{
    EXPECT_EQ(plane, Plane<T>(rowMajor, padding));
}

TEST(ScaledArithmetic, SaturatesAndRoundsEachTypePair)
{
    // Expected values worked by hand: v * scale + offset, clamped to the target's range and
    // rounded to nearest (halves up).
    {
        SCOPED_TRACE("8-bit to 8-bit, scale 2, offset -10");
        // The samples 0 and 5 give -10 and 0, both stored as 0. The sample 132 gives 254, just
        // inside the range, and 255 gives 500, which saturates.
        const auto source = Plane<std::uint8_t>({0, 5, 6, 100, 132, 255}, 0);
        auto target = Plane<std::uint8_t>({}, 0xAA);
        ScaledCopy(kWidth, kHeight, source.data(), kPitch, target.data(), kPitch, 2.0, -10.0);
        ExpectPlane<std::uint8_t>(target, {0, 0, 2, 190, 254, 255}, 0xAA);
    }
    {
        SCOPED_TRACE("8-bit to 16-bit, scale 256.5, offset 0.75");
        // The offset takes part before the rounding: 100 * 256.5 + 0.75 = 25650.75 gives 25651.
        // Rounding the product first would lose the fraction that decides this.
        const auto source = Plane<std::uint8_t>({0, 1, 2, 100, 255, 254}, 0);
        auto target = Plane<std::uint16_t>({}, 0xAAAA);
        ScaledCopy(kWidth, kHeight, source.data(), kPitch, target.data(), kPitch * 2, 256.5, 0.75);
        ExpectPlane<std::uint16_t>(target, {1, 257, 514, 25651, 65408, 65152}, 0xAAAA);
    }
    {
        SCOPED_TRACE("16-bit to 16-bit, scale 0.5, offset 1000.9");
        // The sample 0 gives 1000.9 and rounds up to 1001, while 1 gives 1001.4 and rounds down to
        // the same value. Truncation would give 1000 for the first.
        const auto source = Plane<std::uint16_t>({0, 1, 3, 65535, 40000, 2}, 0);
        auto target = Plane<std::uint16_t>({}, 0xAAAA);
        ScaledCopy(kWidth, kHeight, source.data(), kPitch * 2, target.data(), kPitch * 2, 0.5, 1000.9);
        ExpectPlane<std::uint16_t>(target, {1001, 1001, 1002, 33768, 21001, 1002}, 0xAAAA);
    }
    {
        SCOPED_TRACE("16-bit to 16-bit, negative offset saturates at 0, large scale at 65535");
        const auto source = Plane<std::uint16_t>({0, 10, 11, 30000, 40000, 65535}, 0);
        auto target = Plane<std::uint16_t>({}, 0xAAAA);
        ScaledCopy(kWidth, kHeight, source.data(), kPitch * 2, target.data(), kPitch * 2, 2.0, -21.0);
        ExpectPlane<std::uint16_t>(target, {0, 0, 1, 59979, 65535, 65535}, 0xAAAA);
    }
}

TEST(ScaledArithmetic, NearUnitScaleIsAPlainCopy)
{
    // Within 1/65536 of 1 and an offset below one half the samples are copied unchanged; the
    // same offset with a real scale moves them.
    const auto source = Plane<std::uint16_t>({0, 1, 2, 65535, 40000, 7}, 0);
    auto target = Plane<std::uint16_t>({}, 0);
    // The sample 40000 tells the copy from real scaling: 40000 * (1 + 1 / 131072) + 0.49 is about
    // 40000.8, which would round to 40001.
    ScaledCopy(kWidth, kHeight, source.data(), kPitch * 2, target.data(), kPitch * 2, 1.0 + 1.0 / 131072.0, 0.49);
    EXPECT_EQ(target, source);
    // An offset of exactly one half is no longer a plain copy: 0 + 0.5 rounds up to 1, and 65535.5
    // saturates at 65535.
    ScaledCopy(kWidth, kHeight, source.data(), kPitch * 2, target.data(), kPitch * 2, 1.0, 0.5);
    ExpectPlane<std::uint16_t>(target, {1, 2, 3, 65535, 40001, 8}, 0);
    // A negative offset is judged by its size: 2 - 0.75 = 1.25 gives 1, and 0 - 0.75 saturates at
    // 0.
    ScaledCopy(kWidth, kHeight, source.data(), kPitch * 2, target.data(), kPitch * 2, 1.0, -0.75);
    ExpectPlane<std::uint16_t>(target, {0, 0, 1, 65534, 39999, 6}, 0);
}

TEST(ScaledArithmetic, MaximumAndMinimumKeepTheTargetWhereItWins)
{
    const auto source = Plane<std::uint8_t>({10, 200, 50, 0, 255, 128}, 0);
    struct Case {
        const char* name;
        double scale;
        double offset;
        bool maximum;
        std::initializer_list<int> expected;
    };
    // The source is scaled before it meets the target value 100. With scale 0.5 and offset 40 the
    // sample 255 gives 167.5, rounded to 168, so the maximum takes it and the minimum keeps 100.
    const Case cases[] = {
        {"plain maximum", 1.0, 0.0, true, {100, 200, 100, 100, 255, 128}},
        {"plain minimum", 1.0, 0.0, false, {10, 100, 50, 0, 100, 100}},
        {"scaled maximum", 0.5, 40.0, true, {100, 140, 100, 100, 168, 104}},
        {"scaled minimum", 0.5, 40.0, false, {45, 100, 65, 40, 100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The functions read the target as their second operand, so it is built afresh for each
        // case. The same expected list serves both target widths because its values fit 8 bits.
        auto target8 = Plane<std::uint8_t>({100, 100, 100, 100, 100, 100}, 0xAA);
        auto target16 = Plane<std::uint16_t>({100, 100, 100, 100, 100, 100}, 0xAAAA);
        if (c.maximum) {
            ScaledMax(kWidth, kHeight, source.data(), kPitch, target8.data(), kPitch, c.scale, c.offset);
            ScaledMax(kWidth, kHeight, source.data(), kPitch, target16.data(), kPitch * 2, c.scale, c.offset);
        } else {
            ScaledMin(kWidth, kHeight, source.data(), kPitch, target8.data(), kPitch, c.scale, c.offset);
            ScaledMin(kWidth, kHeight, source.data(), kPitch, target16.data(), kPitch * 2, c.scale, c.offset);
        }
        ExpectPlane<std::uint8_t>(target8, c.expected, 0xAA);
        ExpectPlane<std::uint16_t>(target16, c.expected, 0xAAAA);
    }
    // 16-bit samples scaled past the range saturate before they are compared.
    const auto wide = Plane<std::uint16_t>({65535, 1, 30000, 0, 2, 40000}, 0);
    // The sample 30000 scales to 89999 and has to count as 65535. Wrapped to 16 bits it would be
    // 24463 and the result would be wrong.
    auto target = Plane<std::uint16_t>({500, 500, 500, 500, 500, 500}, 0);
    ScaledMax(kWidth, kHeight, wide.data(), kPitch * 2, target.data(), kPitch * 2, 3.0, -1.0);
    ExpectPlane<std::uint16_t>(target, {65535, 500, 65535, 500, 500, 65535}, 0);
    // This runs on the result of the maximum above, not on a fresh plane. The second sample, for
    // example, holds 500 there and drops to 1 * 3 - 1 = 2.
    ScaledMin(kWidth, kHeight, wide.data(), kPitch * 2, target.data(), kPitch * 2, 3.0, -1.0);
    ExpectPlane<std::uint16_t>(target, {65535, 2, 65535, 0, 5, 65535}, 0);
}

TEST(ScaledArithmetic, ScaledValuesWholeInExactArithmeticStayWhole)
{
    // 4095 * (65535 / 4095) is 65535 exactly; in float the product falls just below it.
    const auto source = Plane<std::uint16_t>({4095, 0, 2048, 1, 4094, 3}, 0);
    auto target = Plane<std::uint16_t>({}, 0);
    // The sample 2048 is the tight one for rounding: its exact product is about 32775.502, only
    // 0.002 above the half, and has to give 32776.
    ScaledCopy(kWidth, kHeight, source.data(), kPitch * 2, target.data(), kPitch * 2, 65535.0 / 4095.0, 0.0);
    ExpectPlane<std::uint16_t>(target, {65535, 0, 32776, 16, 65519, 48}, 0);
}

TEST(ScaledArithmetic, NonFiniteScaleWritesNothing)
{
    const auto source = Plane<std::uint16_t>({1, 2, 3, 4, 5, 6}, 0);
    // Infinity and NaN both reach the same expectations. ScaledCopy and ScaledMax share one
    // target, so a write by either is seen in the check after them.
    for (double scale : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        auto target = Plane<std::uint16_t>({9, 9, 9, 9, 9, 9}, 9);
        ScaledCopy(kWidth, kHeight, source.data(), kPitch * 2, target.data(), kPitch * 2, scale, 0.0);
        ScaledMax(kWidth, kHeight, source.data(), kPitch * 2, target.data(), kPitch * 2, scale, 0.0);
        std::vector<float> plane(kPitch * kHeight, 1.0f);
        // Here the non-finite value is passed as the offset, with a finite scale of 1, so FloatSet
        // has to refuse that argument too.
        FloatSet(kWidth, kHeight, source.data(), kPitch * 2, plane.data(), kPitch * 4, 1.0, scale);
        ExpectPlane<std::uint16_t>(target, {9, 9, 9, 9, 9, 9}, 9);
        EXPECT_EQ(plane, std::vector<float>(kPitch * kHeight, 1.0f));
    }
}

TEST(FloatAccumulation, MeanOfThreePlanesRoundsToNearest)
{
    // 10, 200 and 50 average to 86.67, which rounds to 87; 1, 2 and 2 to 1.67 -> 2; 0, 0 and 1 to
    // 0.33 -> 0.
    const auto a = Plane<std::uint8_t>({10, 1, 0, 255, 254, 3}, 0);
    const auto b = Plane<std::uint8_t>({200, 2, 0, 255, 255, 4}, 0);
    const auto c = Plane<std::uint8_t>({50, 2, 1, 255, 255, 4}, 0);
    std::vector<float> sum(kPitch * kHeight, -7.0f);
    // FloatSet overwrites the starting value -7 and so has to come first. The accumulating calls
    // add to what is already in the plane.
    FloatSet(kWidth, kHeight, a.data(), kPitch, sum.data(), kPitch * 4, 1.0 / 3, 0.0);
    FloatAccumulate(kWidth, kHeight, b.data(), kPitch, sum.data(), kPitch * 4, 1.0 / 3, 0.0);
    FloatAccumulate(kWidth, kHeight, c.data(), kPitch, sum.data(), kPitch * 4, 1.0 / 3, 0.0);
    EXPECT_EQ(sum[3], -7.0f) << "padding of the float plane";
    auto mean = Plane<std::uint8_t>({}, 0xAA);
    // Rounding waits until the whole sum is there. The last sample has 3, 4 and 4, a mean of 3.67
    // that gives 4; rounding each third on its own would add 1 + 1 + 1 = 3.
    FloatToInteger(kWidth, kHeight, sum.data(), kPitch * 4, mean.data(), kPitch);
    ExpectPlane<std::uint8_t>(mean, {87, 2, 0, 255, 255, 4}, 0xAA);
}

TEST(FloatAccumulation, OffsetsAndSaturationOfSixteenBitPlanes)
{
    const auto source = Plane<std::uint16_t>({0, 100, 65535, 1000, 20, 7}, 0);
    std::vector<float> plane(kPitch * kHeight, 0.0f);
    // Negative values have to survive in the float plane. The sample 20 gives 2 * 20 - 50 = -10
    // here and 10.25 after the next call; clamped to 0 in between, it would end at 20.
    FloatSet(kWidth, kHeight, source.data(), kPitch * 2, plane.data(), kPitch * 4, 2.0, -50.0);
    FloatAccumulate(kWidth, kHeight, source.data(), kPitch * 2, plane.data(), kPitch * 4, 1.0, 0.25);
    // 3v - 49.75: -49.75 -> 0, 250.25 -> 250, far above -> 65535, 2950.25 -> 2950, 10.25 -> 10,
    // -28.75 -> 0.
    auto target = Plane<std::uint16_t>({}, 0xAAAA);
    FloatToInteger(kWidth, kHeight, plane.data(), kPitch * 4, target.data(), kPitch * 2);
    ExpectPlane<std::uint16_t>(target, {0, 250, 65535, 2950, 10, 0}, 0xAAAA);
    // Halves round up.
    const std::vector<float> halves = {0.5f, 1.49f, 2.5f, 0, 254.5f, 255.4f, 300.0f, 0};
    std::vector<std::uint8_t> bytes(8, 0xAA);
    // The values 2.5 and 254.5 separate halves up (3 and 255) from rounding to even, which would
    // give 2 and 254. Indices 3 and 7 are padding and keep 0xAA.
    FloatToInteger(kWidth, kHeight, halves.data(), kPitch * 4, bytes.data(), kPitch);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 1, 3, 0xAA, 255, 255, 255, 0xAA}));
}

}
