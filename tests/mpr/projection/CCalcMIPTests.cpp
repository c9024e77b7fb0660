#include "mpr/projection/CCalcMIP.h"
#include "mpr/projection/COffsetLine.h"
#include "mpr/projection/CSimpleMIP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

constexpr std::uint16_t kBackground = 7;

// A slice of columns x rows samples in row-major order.
template <typename T>
struct Slice {
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    std::vector<T> samples;

    T& At(std::int32_t column, std::int32_t row)
    {
        return samples[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                       static_cast<std::size_t>(column)];
    }
};

// A slice whose sample (c, r) is 10 c + r + 20: every column has its own largest value.
Slice<unsigned short> Ramp(std::int32_t columns, std::int32_t rows)
{
    Slice<unsigned short> slice{columns, rows, std::vector<unsigned short>(static_cast<std::size_t>(columns) * rows)};
    for (std::int32_t r = 0; r < rows; ++r)
        for (std::int32_t c = 0; c < columns; ++c)
            slice.At(c, r) = static_cast<unsigned short>(10 * c + r + 20);
    return slice;
}

std::vector<unsigned short> Row(const CCalcMIP<unsigned short>& accumulator, std::int32_t row)
{
    const unsigned short* image = accumulator.GetImage();
    const auto width = static_cast<std::size_t>(accumulator.GetWidth());
    return {image + static_cast<std::size_t>(row) * width, image + static_cast<std::size_t>(row + 1) * width};
}

// Adds the slice as row `row` with a line buffer of exactly the size the accumulator asks for.
template <typename T>
bool AddWholeSlice(CCalcMIP<T>& accumulator, const Slice<T>& slice, std::int32_t row, std::int32_t mode = 0)
{
    std::vector<T> line(accumulator.GetLineBufferSamples());
    return accumulator.AddSlice(slice.columns, slice.rows, slice.samples.data(), slice.columns, slice.rows, 0, 0, row,
                                line.data(), line.size() * sizeof(T), mode);
}

class CCalcMIPTest : public testing::Test {
protected:
    std::vector<COffsetLine> table = CSimpleMIP::BuildOffsetLines(64, 9);
    const COffsetLine& Line(std::int32_t degrees) { return table.at(static_cast<std::size_t>(degrees / 5 + 1)); }
};

TEST_F(CCalcMIPTest, AtZeroDegreesEachLinePositionIsTheLargestOfOneColumn)
{
    const Slice<unsigned short> slice = Ramp(6, 4);
    CCalcMIP<unsigned short> accumulator(0, kBackground);
    ASSERT_TRUE(accumulator.Init(6, 2, 1, Line(0).offsets.get(), 0.0, 1.0, 6, 4, 1.0, 1.0));
    EXPECT_EQ(accumulator.GetProjectedWidth(), 6);
    ASSERT_TRUE(AddWholeSlice(accumulator, slice, 1));
    EXPECT_EQ(Row(accumulator, 1), (std::vector<unsigned short>{23, 33, 43, 53, 63, 73}));

    // The smallest per column for a minimum projection.
    CCalcMIP<unsigned short> minimum(65535, kBackground);
    ASSERT_TRUE(minimum.Init(6, 1, 1, Line(0).offsets.get(), 0.0, 1.0, 6, 4, 1.0, 1.0));
    ASSERT_TRUE(AddWholeSlice(minimum, slice, 0, kMinimumProjection));
    EXPECT_EQ(Row(minimum, 0), (std::vector<unsigned short>{20, 30, 40, 50, 60, 70}));
}

TEST_F(CCalcMIPTest, ProjectedWidthIsThePhysicalWidthInOutputPixels)
{
    // Columns 2 mm apart, rows 1 mm: the 6 columns are 12 output pixels wide, each column's
    // value repeated by the nearest-neighbour resize.
    const Slice<unsigned short> slice = Ramp(6, 4);
    CCalcMIP<unsigned short> accumulator(0, kBackground);
    ASSERT_TRUE(accumulator.Init(12, 1, 1, Line(0).offsets.get(), 0.0, 1.0, 6, 4, 2.0, 1.0));
    EXPECT_EQ(accumulator.GetProjectedWidth(), 12);
    ASSERT_TRUE(AddWholeSlice(accumulator, slice, 0));
    EXPECT_EQ(Row(accumulator, 0), (std::vector<unsigned short>{23, 23, 33, 33, 43, 43, 53, 53, 63, 63, 73, 73}));
}

TEST_F(CCalcMIPTest, SquareSliceAtFortyFiveDegreesShrinksItsDiagonalLineToTheDiagonal)
{
    constexpr std::int32_t kSize = 40;
    Slice<unsigned short> slice{kSize, kSize, std::vector<unsigned short>(kSize * kSize, 500)};
    const std::vector<COffsetLine> lines = CSimpleMIP::BuildOffsetLines(kSize, 9);
    const COffsetLine& diagonal = lines.at(10);
    for (std::int32_t i = 0; i <= diagonal.length; ++i)
        ASSERT_EQ(diagonal.offsets[static_cast<std::size_t>(i)], i);
    CCalcMIP<unsigned short> accumulator(0, kBackground);
    constexpr std::int32_t kWidth = 60;
    ASSERT_TRUE(
        accumulator.Init(kWidth, 1, 1, diagonal.offsets.get(), std::numbers::pi / 4, 1.0, kSize, kSize, 1.0, 1.0));
    // 2N - 1 samples before the resize, N sqrt 2 = 56.6 after it.
    EXPECT_EQ(accumulator.GetLineBufferSamples(), static_cast<std::size_t>(2 * kSize - 1));
    EXPECT_EQ(accumulator.GetProjectedWidth(), 57);
    ASSERT_TRUE(AddWholeSlice(accumulator, slice, 0));
    const std::vector<unsigned short> row = Row(accumulator, 0);
    // d = (60 - 57) / 2 = 1: one background sample, 57 line samples, two background samples.
    EXPECT_EQ(row.front(), kBackground);
    EXPECT_EQ(std::count(row.begin(), row.end(), 500), 57);
    EXPECT_EQ(std::count(row.end() - 2, row.end(), kBackground), 2);
}

TEST_F(CCalcMIPTest, LineIsCentredOrCroppedToTheRow)
{
    // The line at 0 degrees of the ramp: 23 33 43 53 63 73 (P = 6).
    const std::vector<unsigned short> line{23, 33, 43, 53, 63, 73};
    const unsigned short b = kBackground;
    struct Case {
        std::int32_t width;
        std::vector<unsigned short> row;
    };
    const Case cases[] = {
        {10, {b, b, 23, 33, 43, 53, 63, 73, b, b}}, // d = 2
        {9, {b, 23, 33, 43, 53, 63, 73, b, b}},     // odd difference: the extra sample on the right
        {7, {23, 33, 43, 53, 63, 73, b}},           // d = 0, shorter line
        {6, {23, 33, 43, 53, 63, 73}},
        {4, {33, 43, 53, 63}}, // d = -1: the centre of the line
        {3, {33, 43, 53}},     // (3 - 6) / 2 truncates to -1
    };
    const Slice<unsigned short> slice = Ramp(6, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CCalcMIP<unsigned short> accumulator(0, kBackground);
        ASSERT_TRUE(accumulator.Init(c.width, 1, 1, Line(0).offsets.get(), 0.0, 1.0, 6, 4, 1.0, 1.0));
        ASSERT_TRUE(AddWholeSlice(accumulator, slice, 0));
        EXPECT_EQ(Row(accumulator, 0), c.row);
    }
}

TEST_F(CCalcMIPTest, SlicesThatCannotBeProjectedLeaveBackgroundRows)
{
    const Slice<unsigned short> slice = Ramp(6, 4);
    struct Case {
        const char* what;
        bool withSamples;
        // A huge pixel makes the projected line 0 samples wide, which is refused before any resize.
        // (A failing resize itself, an allocation of a few samples, cannot be brought about here.)
        double outputPixelSize;
        std::size_t bufferSamples;
        std::int32_t columnOffset;
        bool answer;
    };
    const Case cases[] = {
        {"missing slice", false, 1.0, 6, 0, true},
        {"line projects to no output samples", true, 1e6, 6, 0, false},
        {"buffer too small", true, 1.0, 5, 0, false},
        {"slice beyond the stack's frame", true, 1.0, 6, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCalcMIP<unsigned short> accumulator(0, kBackground);
        ASSERT_TRUE(accumulator.Init(8, 2, 1, Line(0).offsets.get(), 0.0, c.outputPixelSize, 6, 4, 1.0, 1.0));
        // The row held a projection before; whatever fails must not leave it or fresh memory.
        std::vector<unsigned short> wide(64);
        ASSERT_TRUE(accumulator.AddSlice(6, 4, slice.samples.data(), 6, 4, 0, 0, 1, wide.data(), wide.size() * 2, 0) ||
                    c.outputPixelSize > 1.0);
        std::vector<unsigned short> line(c.bufferSamples);
        EXPECT_EQ(accumulator.AddSlice(6, 4, c.withSamples ? slice.samples.data() : nullptr, 6, 4, c.columnOffset, 0, 1,
                                       line.data(), line.size() * 2, 0),
                  c.answer);
        EXPECT_EQ(Row(accumulator, 1), std::vector<unsigned short>(8, kBackground));
    }
}

// A slice smaller than the stack's frame, placed in it at non-zero offsets, through each case's
// line position. The offset line is given by hand; angle 0 with these spacings makes the projected
// width equal the line's length, so no resize hides where the samples landed.
TEST_F(CCalcMIPTest, SliceOffsetsPlaceTheSamplesOnTheLineInEveryCase)
{
    // Frame 6 x 5; slice 3 x 2 at column 1, row 2; sample (j, i) = 100 + 10 i + j.
    const std::int32_t off[] = {0, 1, 1, 2, 3, 3, 4};
    const Slice<unsigned short> slice{3, 2, {100, 101, 102, 110, 111, 112}};
    struct Case {
        std::int32_t caseNumber;
        double columnSpacing;
        double rowSpacing;
        std::vector<unsigned short> row; // off[R - 1] + C = 9 or off[C - 1] + R = 8 samples
    };
    const Case cases[] = {
        // off[i + 2] + 1 + j: row 0 at 2..4, row 1 at 3..5.
        {1, 1.5, 1.0, {0, 0, 100, 110, 111, 112, 0, 0, 0}},
        // off[j + 1] + 2 + i: columns 0 and 1 share position 3 (row 0) and 4 (row 1).
        {2, 1.0, 1.6, {0, 0, 0, 101, 111, 112, 0, 0}},
        // off[3] - off[j + 1] + 2 + i: column 2 lands one before columns 0 and 1.
        {3, 1.0, 1.6, {0, 0, 102, 112, 111, 0, 0, 0}},
        // off[i + 2] + 1 + (2 - j): case 1 with the columns reversed.
        {4, 1.5, 1.0, {0, 0, 102, 112, 111, 110, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caseNumber);
        const auto width = static_cast<std::int32_t>(c.row.size());
        CCalcMIP<unsigned short> accumulator(0, kBackground);
        ASSERT_TRUE(accumulator.Init(width, 1, c.caseNumber, off, 0.0, 1.0, 6, 5, c.columnSpacing, c.rowSpacing));
        ASSERT_EQ(accumulator.GetProjectedWidth(), width);
        std::vector<unsigned short> line(accumulator.GetLineBufferSamples());
        ASSERT_EQ(line.size(), c.row.size());
        ASSERT_TRUE(accumulator.AddSlice(6, 5, slice.samples.data(), 3, 2, 1, 2, 0, line.data(), line.size() * 2, 0));
        EXPECT_EQ(Row(accumulator, 0), c.row);
    }
}

TEST_F(CCalcMIPTest, SixteenBitSamplesCompareUnsigned)
{
    Slice<unsigned short> slice{2, 2, {40000, 30000, 100, 65535}};
    CCalcMIP<unsigned short> maximum(0, 0);
    ASSERT_TRUE(maximum.Init(2, 1, 1, Line(0).offsets.get(), 0.0, 1.0, 2, 2, 1.0, 1.0));
    ASSERT_TRUE(AddWholeSlice(maximum, slice, 0));
    EXPECT_EQ(Row(maximum, 0), (std::vector<unsigned short>{40000, 65535}));
    CCalcMIP<unsigned short> minimum(65535, 0);
    ASSERT_TRUE(minimum.Init(2, 1, 1, Line(0).offsets.get(), 0.0, 1.0, 2, 2, 1.0, 1.0));
    ASSERT_TRUE(AddWholeSlice(minimum, slice, 0, kMinimumProjection));
    EXPECT_EQ(Row(minimum, 0), (std::vector<unsigned short>{100, 30000}));
}

// Pixels 0.25 mm wide and 1 mm high: some directions resample a slice's line to more samples
// than four times its larger dimension. The accumulator's own buffer size fits every direction,
// and a smaller buffer is refused rather than written past (the address sanitizer watches).
TEST_F(CCalcMIPTest, AnisotropicPixelsFitTheLineBufferInEveryDirection)
{
    constexpr std::int32_t kSize = 16;
    Slice<unsigned short> slice{kSize, kSize, std::vector<unsigned short>(kSize * kSize, 900)};
    const std::vector<COffsetLine> lines = CSimpleMIP::BuildOffsetLines(kSize, 9);
    std::size_t largest = 0;
    bool someBeyondFourfold = false;
    for (std::int32_t caseNumber = 1; caseNumber <= 4; ++caseNumber) {
        for (std::size_t entry = 1; entry <= 10; ++entry) {
            SCOPED_TRACE(testing::Message() << "case " << caseNumber << " entry " << entry);
            CCalcMIP<unsigned short> accumulator(0, kBackground);
            ASSERT_TRUE(accumulator.Init(70, 1, caseNumber, lines[entry].offsets.get(), lines[entry].angle, 0.25, kSize,
                                         kSize, 0.25, 1.0));
            largest = std::max(largest, accumulator.GetLineBufferSamples());
            ASSERT_TRUE(AddWholeSlice(accumulator, slice, 0));
            const bool beyond = accumulator.GetLineBufferSamples() > 4u * kSize;
            someBeyondFourfold = someBeyondFourfold || beyond;
            std::vector<unsigned short> fourfold(4 * kSize);
            EXPECT_EQ(accumulator.AddSlice(kSize, kSize, slice.samples.data(), kSize, kSize, 0, 0, 0, fourfold.data(),
                                           fourfold.size() * 2, 0),
                      !beyond);
        }
    }
    EXPECT_TRUE(someBeyondFourfold);
    // The diagonal of 4 x 16 mm in 0.25 mm pixels.
    EXPECT_EQ(largest, 66u);
}

TEST_F(CCalcMIPTest, ResultsCopyMirroredAndRangesSkipZero)
{
    Slice<unsigned char> slice{3, 1, {0, 5, 9}};
    CCalcMIP<unsigned char> accumulator(0, 0);
    ASSERT_TRUE(accumulator.Init(3, 2, 1, Line(0).offsets.get(), 0.0, 1.0, 3, 1, 1.0, 1.0));
    EXPECT_EQ(accumulator.GetBytesPerSample(), 1);
    ASSERT_TRUE(AddWholeSlice(accumulator, slice, 0));
    ASSERT_TRUE(AddWholeSlice(accumulator, Slice<unsigned char>{3, 1, {4, 0, 200}}, 1));
    std::vector<unsigned char> plain(6);
    std::vector<unsigned char> mirrored(6);
    ASSERT_TRUE(accumulator.CopyResult(plain.data(), ResultMirror::No));
    ASSERT_TRUE(accumulator.CopyResult(mirrored.data(), ResultMirror::Yes));
    EXPECT_EQ(plain, (std::vector<unsigned char>{0, 5, 9, 4, 0, 200}));
    EXPECT_EQ(mirrored, (std::vector<unsigned char>{9, 5, 0, 200, 0, 4}));
    std::uint32_t largest = 0;
    std::uint32_t smallest = 255;
    ASSERT_TRUE(accumulator.GetRange(largest, smallest));
    EXPECT_EQ(largest, 200u);
    EXPECT_EQ(smallest, 4u);
    accumulator.FreeImage();
    EXPECT_FALSE(accumulator.GetRange(largest, smallest));
    EXPECT_FALSE(accumulator.CopyResult(plain.data(), ResultMirror::No));
}

TEST_F(CCalcMIPTest, FillsAndTheEmptyAccumulatorPassBuffersThrough)
{
    CCalcMIP<unsigned short> accumulator(3, 9);
    std::vector<unsigned short> buffer(4, 1);
    EXPECT_EQ(accumulator.FillNeutral(buffer.data(), 3), buffer.data());
    EXPECT_EQ(buffer, (std::vector<unsigned short>{3, 3, 3, 1}));
    EXPECT_EQ(accumulator.FillBackground(buffer.data(), 0), buffer.data());
    EXPECT_EQ(buffer, (std::vector<unsigned short>{3, 3, 3, 1}));
    EXPECT_EQ(accumulator.FillBackground(nullptr, 4), nullptr);

    CEmptyMIP empty;
    EXPECT_FALSE(empty.Init(4, 4, 1, nullptr, 0.0, 1.0, 4, 4, 1.0, 1.0));
    EXPECT_FALSE(empty.AddSlice(4, 4, buffer.data(), 4, 4, 0, 0, 0, buffer.data(), 8, 0));
    EXPECT_FALSE(empty.CopyResult(buffer.data(), ResultMirror::No));
    EXPECT_EQ(empty.GetWidth(), -1);
    EXPECT_EQ(empty.GetHeight(), -1);
    EXPECT_EQ(empty.GetBytesPerSample(), -1);
    std::uint32_t largest = 0;
    std::uint32_t smallest = 0;
    EXPECT_FALSE(empty.GetRange(largest, smallest));
    EXPECT_EQ(empty.FillNeutral(buffer.data(), 4), buffer.data());
    EXPECT_EQ(buffer, (std::vector<unsigned short>{3, 3, 3, 1}));
}

}
