/*
 * Checks block copies and averages at whole and half-sample positions against a reference picture
 * computed from a formula. Ramp gives the samples, Reference stores them, and MeanOfNeighbours
 * recomputes the expected value in floating point, independently of the code under test. Each
 * half-sample case goes through OriginX and OriginY to find its source corner and then through
 * Check, which compares the whole destination window. Destinations start at 200, which serves both
 * as the guard value outside the block and as the old value that averaging blends with.
 */
#include "platform/imaging/BlockPrediction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// A 17 x 17 reference: a ramp of 8 per column and 5 per row plus a noise of 0 to 3, so that
// every half-sample mean is distinct and some of them round. Held in an allocation of exactly
// its size, so that a read past the window is caught by the address checker.
constexpr int kWindow = 17;

// The largest value is at 16,16: 128 + 80 + 288 % 4 = 208, so the samples fit a byte without
// wrapping and the stored reference equals what the expectations compute.
int Ramp(int x, int y)
{
    return 8 * x + 5 * y + (7 * x + 11 * y) % 4;
}

std::unique_ptr<std::uint8_t[]> Reference()
{
    auto window = std::make_unique<std::uint8_t[]>(kWindow * kWindow);
    for (int y = 0; y < kWindow; ++y)
        for (int x = 0; x < kWindow; ++x)
            window[y * kWindow + x] = static_cast<std::uint8_t>(Ramp(x, y));
    return window;
}

// The interpolated sample as the mean of the samples it lies between, rounded half up.
int MeanOfNeighbours(int x, int y, int flags)
{
    // A half step along an axis brings in the next sample on that axis, so the mean covers one,
    // two or four samples.
    const int columns = (flags & kHalfSampleHorizontal) ? 2 : 1;
    const int rows = (flags & kHalfSampleVertical) ? 2 : 1;
    double sum = 0.0;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            sum += Ramp(x + i, y + j);
    // The divisor is 1, 2 or 4, so the quotient is exact in a double and the half is decided
    // correctly. For both flags at 0,0 the samples 0, 11, 8 and 15 sum to 34; 8.5 becomes 9.
    return static_cast<int>(std::floor(sum / (columns * rows) + 0.5));
}

// The width and height must agree with the block size named beside them: the function under test
// gets the enumerator, while the origins and Check use the numbers.
struct Case {
    PredictionBlock size;
    int width;
    int height;
    int flags;
    int first; // the block's top-left sample, worked by hand
    int last;  // its bottom-right sample
};

// Each block lies in the bottom-right corner of the window, so that its widest read ends on the
// window's last sample: the 16 x 16 block with both half samples reads the whole window.
int OriginX(const Case& c)
{
    // A horizontal half step needs one column more than the block is wide. For width 8 the origin
    // is 17 - 8 - 1 = 8, and the read covers columns 8 to 16.
    return kWindow - c.width - ((c.flags & kHalfSampleHorizontal) ? 1 : 0);
}

// The same for rows: height 4 with a vertical half step starts at 17 - 4 - 1 = 12 and reads rows
// 12 to 16.
int OriginY(const Case& c)
{
    return kWindow - c.height - ((c.flags & kHalfSampleVertical) ? 1 : 0);
}

// Compares the two corners with the hand-worked numbers first, which guards against an error in
// the formula itself, and then the full window with the formula. An ASSERT here leaves just this
// call, so the remaining cases still run.
void Check(const Case& c, bool average, const std::uint8_t* destination, int expectedFirst, int expectedLast)
{
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " flags " << c.flags);
    EXPECT_EQ(destination[0], expectedFirst);
    EXPECT_EQ(destination[(c.height - 1) * kWindow + c.width - 1], expectedLast);
    for (int y = 0; y < kWindow; ++y)
        for (int x = 0; x < kWindow; ++x) {
            const int got = destination[y * kWindow + x];
            // Samples beyond the block must still hold the fill, which catches writes that are too
            // wide or too tall.
            if (x >= c.width || y >= c.height) {
                ASSERT_EQ(got, 200) << "outside the block at " << x << "," << y;
                continue;
            }
            int expected = MeanOfNeighbours(OriginX(c) + x, OriginY(c) + y, c.flags);
            // The prediction is rounded before it is blended, and the blend rounds again. With a
            // mean of 8.5 the prediction is 9 and the result 104.5 becomes 105; blending the
            // unrounded 8.5 would give 104.25 and so 104.
            if (average)
                expected = static_cast<int>(std::floor((200 + expected) / 2.0 + 0.5));
            ASSERT_EQ(got, expected) << "at " << x << "," << y;
        }
}

constexpr int kNone = 0;
constexpr int kHorizontal = kHalfSampleHorizontal;
constexpr int kVertical = kHalfSampleVertical;
constexpr int kBoth = kHalfSampleHorizontal | kHalfSampleVertical;

TEST(BlockPrediction, CopiesInterpolateHalfSamplesRoundingUp)
{
    // The first row starts at 1,1, where the sample is 8 + 5 + 18 % 4 = 15. With the horizontal
    // flag the origin moves to 0,1, and the samples 8 and 15 average 11.5, hence 12.
    const Case cases[] = {
        {PredictionBlock::Block16x16, 16, 16, kNone, 15, 208},
        {PredictionBlock::Block16x16, 16, 16, kHorizontal, 12, 205},
        {PredictionBlock::Block16x16, 16, 16, kVertical, 13, 206},
        {PredictionBlock::Block16x16, 16, 16, kBoth, 9, 203},
        {PredictionBlock::Block16x8, 16, 8, kNone, 55, 208},
        {PredictionBlock::Block16x8, 16, 8, kHorizontal, 52, 205},
        {PredictionBlock::Block16x8, 16, 8, kVertical, 53, 206},
        {PredictionBlock::Block16x8, 16, 8, kBoth, 49, 203},
        {PredictionBlock::Block8x8, 8, 8, kNone, 119, 208},
        {PredictionBlock::Block8x8, 8, 8, kHorizontal, 116, 205},
        {PredictionBlock::Block8x8, 8, 8, kVertical, 117, 206},
        {PredictionBlock::Block8x8, 8, 8, kBoth, 113, 203},
        {PredictionBlock::Block8x4, 8, 4, kNone, 139, 208},
        {PredictionBlock::Block8x4, 8, 4, kHorizontal, 136, 205},
        {PredictionBlock::Block8x4, 8, 4, kVertical, 137, 206},
        {PredictionBlock::Block8x4, 8, 4, kBoth, 133, 203},
    };
    const auto reference = Reference();
    for (const Case& c : cases) {
        std::uint8_t destination[kWindow * kWindow];
        // Filled afresh for each case, so that nothing written by the previous block can hide a
        // missing write.
        std::fill(std::begin(destination), std::end(destination), std::uint8_t{200});
        CopyBlockHalfSample(c.size, c.flags, reference.get() + OriginY(c) * kWindow + OriginX(c), kWindow,
                            destination, kWindow);
        Check(c, false, destination, c.first, c.last);
    }
}

TEST(BlockPrediction, AveragesMeetTheDestinationHalfWayRoundingUp)
{
    // (200 + prediction + 1) >> 1 of the copies' first and last samples.
    const Case cases[] = {
        {PredictionBlock::Block16x16, 16, 16, kNone, 108, 204},
        {PredictionBlock::Block16x16, 16, 16, kHorizontal, 106, 203},
        {PredictionBlock::Block16x16, 16, 16, kVertical, 107, 203},
        {PredictionBlock::Block16x16, 16, 16, kBoth, 105, 202},
        {PredictionBlock::Block16x8, 16, 8, kNone, 128, 204},
        {PredictionBlock::Block16x8, 16, 8, kHorizontal, 126, 203},
        {PredictionBlock::Block16x8, 16, 8, kVertical, 127, 203},
        {PredictionBlock::Block16x8, 16, 8, kBoth, 125, 202},
        {PredictionBlock::Block8x8, 8, 8, kNone, 160, 204},
        {PredictionBlock::Block8x8, 8, 8, kHorizontal, 158, 203},
        {PredictionBlock::Block8x8, 8, 8, kVertical, 159, 203},
        {PredictionBlock::Block8x8, 8, 8, kBoth, 157, 202},
        {PredictionBlock::Block8x4, 8, 4, kNone, 170, 204},
        {PredictionBlock::Block8x4, 8, 4, kHorizontal, 168, 203},
        {PredictionBlock::Block8x4, 8, 4, kVertical, 169, 203},
        {PredictionBlock::Block8x4, 8, 4, kBoth, 167, 202},
    };
    const auto reference = Reference();
    for (const Case& c : cases) {
        std::uint8_t destination[kWindow * kWindow];
        // Here the fill is also an operand: the first case blends 200 with 15 and gets 108.
        std::fill(std::begin(destination), std::end(destination), std::uint8_t{200});
        AverageBlockHalfSample(c.size, c.flags, reference.get() + OriginY(c) * kWindow + OriginX(c), kWindow,
                               destination, kWindow);
        Check(c, true, destination, c.first, c.last);
    }
}

TEST(BlockPrediction, PlainCopiesMoveWholeBlocksBetweenStrides)
{
    const auto reference = Reference();
    struct Plain {
        int side;
        void (*copy)(const std::uint8_t*, std::ptrdiff_t, std::uint8_t*, std::ptrdiff_t);
    };
    const Plain plains[] = {{16, CopyBlock16x16}, {8, CopyBlock8x8}};
    for (const Plain& p : plains) {
        SCOPED_TRACE(p.side);
        // Differs from the reference's stride of 17, so mixing up the two strides would shift the
        // rows and show.
        constexpr int kStride = 20;
        std::uint8_t destination[kStride * kWindow];
        std::fill(std::begin(destination), std::end(destination), std::uint8_t{200});
        // Starts at 1,1, so that the 16 x 16 copy ends exactly on the last sample of the
        // reference.
        p.copy(reference.get() + kWindow + 1, kWindow, destination, kStride);
        for (int y = 0; y < kWindow; ++y)
            for (int x = 0; x < kStride; ++x) {
                const int expected = x < p.side && y < p.side ? Ramp(x + 1, y + 1) : 200;
                ASSERT_EQ(destination[y * kStride + x], expected) << x << "," << y;
            }
    }
}

}
