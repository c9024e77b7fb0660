// The row operations over widths on both sides of a vector's length (1, 15, 16, 17, 513), with
// every buffer's rows padded by a different amount so that a loop which runs past a row or mixes
// up the strides shows in the padding or in the next row. Expected values are worked out here in
// double precision, with halves rounded to even by hand.
#include "imagedata/RowOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// 15 is too short for a vector of sixteen, 16 fills one exactly, and 17 and 513 (32 x 16 + 1)
// leave a single sample for the end of the row. Three rows give the middle one a neighbour on both
// sides.
constexpr int kWidths[] = {1, 15, 16, 17, 513};
constexpr int kHeight = 3;

// width x height samples whose rows are `padding` samples longer than the width; the padding
// holds a sentinel that no operation may touch.
template <typename T>
struct PaddedRows {
    // The cast keeps the low bits, so the sentinel is 0xA5 for 8-bit samples, 0x5AA5 for 16-bit
    // and the whole value for 32-bit.
    static constexpr T kSentinel = static_cast<T>(0x5AA55AA5u);

    int width;
    int height;
    int rowLength;
    std::vector<T> samples;

    // samples is sized from rowLength, which works because rowLength is declared before it and so
    // is initialised first. The whole buffer starts as sentinel, including the part inside the
    // width.
    PaddedRows(int w, int h, int padding)
        : width(w), height(h), rowLength(w + padding), samples(static_cast<std::size_t>(rowLength * h), kSentinel)
    {
    }

    // The row operations take strides in bytes, while rowLength and At count samples. A 16-bit row
    // of 17 with 3 samples of padding has a stride of 40.
    int Stride() const { return rowLength * static_cast<int>(sizeof(T)); }
    T* Data() { return samples.data(); }
    T& At(int x, int y) { return samples[static_cast<std::size_t>(y * rowLength + x)]; }

    // Samples from a hash of the position spread over low..high, so that both ends of an
    // unsigned range (above the signed maximum too) turn up in every row of 15 or more.
    template <typename Value>
    void Fill(Value low, Value high, unsigned seed)
    {
        // The span is 64-bit so that neither the subtraction nor the + 1 can overflow for the
        // 32-bit ranges used with the accumulator. It also makes the remainder below a signed
        // 64-bit value, which can be added to a negative low.
        const auto span = static_cast<std::int64_t>(high) - static_cast<std::int64_t>(low) + 1;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t hash = (static_cast<std::uint32_t>(x) * 2654435761u) ^
                                           (static_cast<std::uint32_t>(y) * 40503u + seed * 2246822519u);
                std::int64_t value = static_cast<std::int64_t>(low) + static_cast<std::int64_t>(hash % span);
                // Columns 3, 10, 17 and so on get the top of the range, and columns 5, 12, 19 the
                // bottom. A row of width 1 has neither and keeps its hashed value.
                if (x % 7 == 3)
                    value = high;
                if (x % 7 == 5)
                    value = low;
                At(x, y) = static_cast<T>(value);
            }
        }
    }

    ::testing::AssertionResult PaddingIntact() const
    {
        // Only the samples past the width are looked at. Writes inside a row are for the value
        // comparisons of each test to judge.
        for (int y = 0; y < height; ++y)
            for (int x = width; x < rowLength; ++x)
                if (samples[static_cast<std::size_t>(y * rowLength + x)] != kSentinel)
                    return ::testing::AssertionFailure() << "padding written at row " << y << " column " << x;
        return ::testing::AssertionSuccess();
    }
};

// The fraction is measured from the floor, so negative values work too. 2.5 has the even floor 2
// and stays there, 3.5 goes from 3 up to 4, and -2.5 has the odd floor -3 and goes up to -2.
double RoundHalfToEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return below + 1;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1;
}

// Rounding comes before clamping. For 8-bit samples 255.5 rounds to 256 and is then held at 255,
// and -3.5 rounds to -4 and becomes 0.
template <typename Sample>
double ToSampleRange(double value)
{
    const double highest = std::numeric_limits<Sample>::max();
    const double rounded = RoundHalfToEven(value);
    return rounded < 0 ? 0 : (rounded > highest ? highest : rounded);
}

// ---- Accumulator: widen, add, scale back.

TEST(RowOperations, AccumulatorIsAlignedWithRowsPaddedToSixteenBytes)
{
    // The stride is the row's byte length rounded up to the next multiple of 16: width 1 needs 4
    // bytes and gets 16, width 17 needs 68 and gets 80. The start of the buffer is aligned more
    // strictly, to 64 bytes.
    for (int width : kWidths) {
        SCOPED_TRACE(width);
        int stride = -1;
        std::int32_t* accumulator = ImageData::AllocAccumulator32(width, kHeight, stride);
        ASSERT_NE(accumulator, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(accumulator) % 64, 0u);
        EXPECT_EQ(stride % 16, 0);
        EXPECT_GE(stride, width * 4);
        EXPECT_LT(stride, width * 4 + 16);
        // Every sample of every row can be written (the sanitizer watches the bounds).
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < stride / 4; ++x)
                accumulator[y * (stride / 4) + x] = x;
        ImageData::FreeImageBuffer(accumulator);
    }
    struct Refused {
        int width;
        int height;
    };
    // Zero and negative sizes are refused. So is the largest int as width, whose row of four-byte
    // samples would not fit an int stride.
    for (const Refused& refused :
         {Refused{0, 4}, Refused{4, 0}, Refused{-3, 4}, Refused{4, -1}, Refused{std::numeric_limits<int>::max(), 2}}) {
        // The stride starts at 77 so that the 0 expected afterwards must have been written by the
        // refused call.
        int stride = 77;
        EXPECT_EQ(ImageData::AllocAccumulator32(refused.width, refused.height, stride), nullptr)
            << refused.width << " x " << refused.height;
        EXPECT_EQ(stride, 0);
    }
    // Freeing a null buffer must be harmless, so callers can release the result of a refused
    // allocation without a check.
    ImageData::FreeImageBuffer(nullptr);
}

// The accumulator starts full of sentinels, so the first comparison shows that
// ConvertRowsToAccumulator stores its values rather than adding them. AddRowsToAccumulator then
// has to build on what is there.
template <typename Sample>
void ExpectWidenAndAdd(int width)
{
    PaddedRows<Sample> first(width, kHeight, 3);
    PaddedRows<Sample> second(width, kHeight, 6);
    PaddedRows<std::int32_t> sum(width, kHeight, 5);
    first.Fill(Sample{0}, std::numeric_limits<Sample>::max(), 1);
    second.Fill(Sample{0}, std::numeric_limits<Sample>::max(), 2);
    ImageData::ConvertRowsToAccumulator(first.Data(), first.Stride(), sum.Data(), sum.Stride(), width, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(sum.At(x, y), static_cast<std::int32_t>(first.At(x, y))) << x << ", " << y;
    // Adding twice gives sums beyond the sample type. Column 3 of 16-bit rows holds 3 x 65535 =
    // 196605, which would be cut off if a step worked in 16 bits.
    for (int round = 0; round < 2; ++round)
        ImageData::AddRowsToAccumulator(second.Data(), second.Stride(), sum.Data(), sum.Stride(), width, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(sum.At(x, y), static_cast<std::int32_t>(first.At(x, y)) + 2 * second.At(x, y)) << x << ", " << y;
    EXPECT_TRUE(sum.PaddingIntact());
    EXPECT_TRUE(first.PaddingIntact());
    EXPECT_TRUE(second.PaddingIntact());
}

TEST(RowOperations, RowsWidenAndAddUnsigned)
{
    for (int width : kWidths) {
        SCOPED_TRACE(width);
        ExpectWidenAndAdd<std::uint8_t>(width);
        ExpectWidenAndAdd<std::uint16_t>(width);
    }
}

// The factor is applied first and the offset added to the product, as the expected value in
// ExpectScale does.
struct ScaleCase {
    const char* name;
    float factor;
    float offset;
};

// Factors and offsets whose products are exact in single precision, so that the halves the
// cases are made of reach the rounding unchanged.
const ScaleCase kScaleCases[] = {
    {"halves of a mean of two", 0.5f, 0.0f}, {"quarters shifted down", 0.25f, -3.5f},
    {"every value a half", 1.0f, 0.5f},      {"tripled past the top", 3.0f, 0.0f},
    {"negated to below zero", -1.0f, 2.0f},
};

template <typename Sample>
void ExpectScale(int width, const ScaleCase& c)
{
    PaddedRows<std::int32_t> accumulator(width, kHeight, 2);
    PaddedRows<Sample> out(width, kHeight, 9);
    const std::int32_t highest = std::numeric_limits<Sample>::max();
    // The range reaches below zero and past four times the sample maximum, so both clamps are
    // used. For 8-bit output the top is 1027: a quarter of it less 3.5 is 253.25 and gives 253,
    // while tripled it is held at 255.
    accumulator.Fill(-40, 4 * highest + 7, 3);
    ImageData::ScaleAccumulatorToRows(accumulator.Data(), accumulator.Stride(), out.Data(), out.Stride(), width,
                                      kHeight, c.factor, c.offset);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            // The cast makes the whole expression double, so the reference doesn't share the
            // rounding of a single-precision result.
            const double exact = static_cast<double>(accumulator.At(x, y)) * c.factor + c.offset;
            ASSERT_EQ(static_cast<double>(out.At(x, y)), ToSampleRange<Sample>(exact))
                << "column " << x << " row " << y << " from " << accumulator.At(x, y);
        }
    }
    EXPECT_TRUE(out.PaddingIntact());
}

TEST(RowOperations, ScaledAccumulatorRoundsHalvesToEvenAndClamps)
{
    for (const ScaleCase& c : kScaleCases) {
        for (int width : kWidths) {
            SCOPED_TRACE(testing::Message() << c.name << ", width " << width);
            ExpectScale<std::uint8_t>(width, c);
            ExpectScale<std::uint16_t>(width, c);
        }
    }
}

// This runs the full sequence for a mean of two slices: store the first, add the second, scale by
// one half. 65534 + 65535 = 131069 halves to 65534.5, which goes down to the even 65534.
TEST(RowOperations, MeansOfTwoSlicesRoundHalvesToEven)
{
    struct Mean {
        std::int32_t a;
        std::int32_t b;
        int expected;
    };
    // 1.5 goes up to 2, 2.5 down to 2, 3.5 up to 4; the 16-bit ends stay in range.
    const Mean means[] = {{1, 2, 2}, {2, 3, 2}, {3, 4, 4}, {0, 0, 0}, {65535, 65535, 65535}, {65534, 65535, 65534}};
    for (const Mean& m : means) {
        int stride = 0;
        std::int32_t* accumulator = ImageData::AllocAccumulator32(1, 1, stride);
        ASSERT_NE(accumulator, nullptr);
        const std::uint16_t first = static_cast<std::uint16_t>(m.a);
        const std::uint16_t second = static_cast<std::uint16_t>(m.b);
        // Both 2s are strides in bytes, the length of a row with one 16-bit sample.
        ImageData::ConvertRowsToAccumulator(&first, 2, accumulator, stride, 1, 1);
        ImageData::AddRowsToAccumulator(&second, 2, accumulator, stride, 1, 1);
        // 7 is none of the expected means, so a call that writes nothing is noticed.
        std::uint16_t mean = 7;
        ImageData::ScaleAccumulatorToRows(accumulator, stride, &mean, 2, 1, 1, 1.0f / 2.0f, 0.0f);
        EXPECT_EQ(mean, m.expected) << m.a << " and " << m.b;
        ImageData::FreeImageBuffer(accumulator);
    }
}

// ---- Copies, extremes, masks.

template <typename Sample>
void ExpectCopy(int width)
{
    // The paddings of 4 and 11 differ, so a copy that used one stride for both sides would shift
    // from the second row on.
    PaddedRows<Sample> in(width, kHeight, 4);
    PaddedRows<Sample> out(width, kHeight, 11);
    in.Fill(Sample{0}, std::numeric_limits<Sample>::max(), 4);
    ImageData::CopyRows(in.Data(), in.Stride(), out.Data(), out.Stride(), width, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(out.At(x, y), in.At(x, y)) << x << ", " << y;
    EXPECT_TRUE(out.PaddingIntact());
}

TEST(RowOperations, CopiesFollowBothStrides)
{
    for (int width : kWidths) {
        SCOPED_TRACE(width);
        ExpectCopy<std::uint8_t>(width);
        ExpectCopy<std::uint16_t>(width);
    }
}

// Scale and offset apply to the incoming rows only. The values already in the output are compared
// as they are.
struct ExtremeCase {
    const char* name;
    bool maximum;
    float scale;
    float offset;
};

// The plain comparisons, and scaled ones whose results fall below 0, above the top and on halves.
const ExtremeCase kExtremeCases[] = {
    {"maximum", true, 1.0f, 0.0f},
    {"minimum", false, 1.0f, 0.0f},
    {"maximum of halves", true, 0.5f, 0.0f},
    {"minimum of halves", false, 0.5f, 0.0f},
    {"maximum doubled and shifted", true, 2.0f, -100.5f},
    {"minimum doubled and shifted", false, 2.0f, -100.5f},
};

template <typename Sample>
void ExpectExtremes(int width, const ExtremeCase& c)
{
    PaddedRows<Sample> in(width, kHeight, 5);
    PaddedRows<Sample> out(width, kHeight, 2);
    const Sample highest = std::numeric_limits<Sample>::max();
    in.Fill(Sample{0}, highest, 5);
    out.Fill(Sample{0}, highest, 6);
    // The output is also an input of the comparison and gets overwritten, so its earlier values
    // are copied first for the expected result.
    const PaddedRows<Sample> before = out;
    if (c.maximum)
        ImageData::MaxEveryRows(in.Data(), in.Stride(), out.Data(), out.Stride(), width, kHeight, c.scale, c.offset);
    else
        ImageData::MinEveryRows(in.Data(), in.Stride(), out.Data(), out.Stride(), width, kHeight, c.scale, c.offset);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            // The scaled source is rounded and clamped like a stored sample. Doubled and shifted,
            // an 8-bit 255 gives 409.5 and counts as 255, and 50 gives -0.5 and counts as 0.
            const double source = ToSampleRange<Sample>(static_cast<double>(in.At(x, y)) * c.scale + c.offset);
            const double previous = before.samples[static_cast<std::size_t>(y * before.rowLength + x)];
            const double expected = c.maximum ? std::max(source, previous) : std::min(source, previous);
            ASSERT_EQ(static_cast<double>(out.At(x, y)), expected)
                << "column " << x << " row " << y << " source " << +in.At(x, y) << " before " << previous;
        }
    }
    EXPECT_TRUE(out.PaddingIntact());
}

TEST(RowOperations, ExtremesCompareUnsignedAfterScaling)
{
    for (const ExtremeCase& c : kExtremeCases) {
        for (int width : kWidths) {
            SCOPED_TRACE(testing::Message() << c.name << ", width " << width);
            ExpectExtremes<std::uint8_t>(width, c);
            ExpectExtremes<std::uint16_t>(width, c);
        }
    }
}

// Read as a signed 16-bit number, 40000 is -25536 and would rank below 30000, so a signed
// comparison would swap the two results. The calls leave out scale and offset and so also cover
// the defaults.
TEST(RowOperations, SixteenBitMaximumKeepsValuesAboveTheSignedRange)
{
    const std::uint16_t slices[] = {40000, 30000};
    std::uint16_t maximum = slices[0];
    std::uint16_t minimum = slices[0];
    ImageData::MaxEveryRows(&slices[1], 2, &maximum, 2, 1, 1);
    ImageData::MinEveryRows(&slices[1], 2, &minimum, 2, 1, 1);
    EXPECT_EQ(maximum, 40000);
    EXPECT_EQ(minimum, 30000);
}

TEST(RowOperations, MasksAreSetAndAnded)
{
    for (int width : kWidths) {
        SCOPED_TRACE(width);
        PaddedRows<std::uint8_t> first(width, kHeight, 3);
        PaddedRows<std::uint8_t> second(width, kHeight, 8);
        PaddedRows<std::uint8_t> out(width, kHeight, 1);
        first.Fill(0, 255, 7);
        second.Fill(0, 255, 8);
        // Three different paddings give three different strides, so exchanging two of them shows
        // from the second row on.
        ImageData::AndRows(first.Data(), first.Stride(), second.Data(), second.Stride(), out.Data(), out.Stride(),
                           width, kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(out.At(x, y), first.At(x, y) & second.At(x, y)) << x << ", " << y;
        EXPECT_TRUE(out.PaddingIntact());

        // A mask set to 1 and then anded with itself in place keeps its ones.
        ImageData::SetRows(out.Data(), out.Stride(), width, kHeight, 1);
        // The output is also the first operand, so the operation has to read each sample before it
        // writes there. Anding ones with the other mask leaves its lowest bit: 255 gives 1 and 0
        // gives 0.
        ImageData::AndRows(out.Data(), out.Stride(), first.Data(), first.Stride(), out.Data(), out.Stride(), width,
                           kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(out.At(x, y), first.At(x, y) & 1) << x << ", " << y;
        EXPECT_TRUE(out.PaddingIntact());
    }
}

}
