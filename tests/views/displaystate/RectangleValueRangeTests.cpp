// The extremes of a region: the plain scan against values worked out here, and the vector form
// against the plain one over depths, widths that are no multiple of eight and padded rows.
#include "views/image/RectangleValueRange.h"

#include "platform/imaging/ImagingKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using views::ValueRange;
using views::ValueRegion;

// A frame of `columns` x `rows` pixels of `bytes` bytes with rows padded to `stride`, filled
// with random bytes from a fixed seed, and a marked minimum and maximum somewhere in it.
struct Frame {
    std::vector<std::uint8_t> bytes;
    std::size_t stride = 0;
};

Frame RandomFrame(int columns, int rows, int bytesPerPixel, unsigned seed)
{
    Frame frame;
    frame.stride = std::size_t(columns) * std::size_t(bytesPerPixel) + 7;
    frame.bytes.resize(frame.stride * std::size_t(rows));
    std::mt19937 random(seed);
    for (std::uint8_t& byte : frame.bytes)
        byte = static_cast<std::uint8_t>(random() & 0xff);
    return frame;
}

ValueRegion RegionOf(const Frame& frame, int bytesPerPixel, int firstColumn, int endColumn, int firstRow, int endRow)
{
    return ValueRegion{frame.bytes.data(), frame.stride, bytesPerPixel, firstColumn, endColumn, firstRow, endRow};
}

TEST(RectangleValueRange, ThePlainScanFindsTheExtremesOfEachDepth)
{
    // Two rows of three pixels; the region is columns 1 and 2 of both rows.
    const std::vector<std::uint8_t> grey = {9, 5, 200, 0, 7, 30};
    EXPECT_EQ(views::ScanValueRangePlain(ValueRegion{grey.data(), 3, 1, 1, 3, 0, 2}), (ValueRange{5, 200}));
    const std::vector<std::uint16_t> words = {60000, 3, 65535, 1, 2, 4000};
    const auto* wordBytes = reinterpret_cast<const std::uint8_t*>(words.data());
    EXPECT_EQ(views::ScanValueRangePlain(ValueRegion{wordBytes, 6, 2, 1, 3, 0, 2}), (ValueRange{2, 65535}));
    // Colour: the integer mean of the three channels.
    const std::vector<std::uint8_t> colour = {10, 20, 31, 255, 255, 254, 0, 0, 2};
    EXPECT_EQ(views::ScanValueRangePlain(ValueRegion{colour.data(), 9, 3, 0, 3, 0, 1}), (ValueRange{0, 254}));
    // Another depth answers 0 and 0; a region without columns or rows answers its first pixel.
    EXPECT_EQ(views::ScanValueRangePlain(ValueRegion{grey.data(), 3, 4, 0, 1, 0, 1}), (ValueRange{0, 0}));
    EXPECT_EQ(views::ScanValueRangePlain(ValueRegion{grey.data(), 3, 1, 2, 2, 1, 1}), (ValueRange{30, 30}));
    EXPECT_EQ(views::ScanValueRange(ValueRegion{wordBytes, 6, 2, 1, 1, 1, 2}), (ValueRange{2, 2}));
}

TEST(RectangleValueRange, TheVectorScanEqualsThePlainOne)
{
    if (!ImagingKitUsesAvx2())
        GTEST_SKIP() << "the processor does not run the vector form";
    struct Case {
        int bytes;
        int columns, rows;
        int firstColumn, endColumn, firstRow, endRow;
    };
    const Case cases[] = {
        {1, 64, 8, 0, 64, 0, 8},       {1, 37, 5, 3, 36, 1, 5},  {1, 9, 3, 1, 9, 0, 3},   {2, 64, 8, 0, 64, 0, 8},
        {2, 515, 4, 1, 514, 0, 4},     {2, 7, 7, 0, 7, 0, 7},    {2, 20, 20, 5, 5, 3, 3}, {3, 33, 4, 0, 33, 0, 4},
        {2, 512, 512, 0, 512, 0, 512}, {1, 17, 2, 16, 17, 0, 2},
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.bytes) + ", " + std::to_string(c.columns) + " columns");
        const Frame frame = RandomFrame(c.columns, c.rows, c.bytes, seed++);
        const ValueRegion region = RegionOf(frame, c.bytes, c.firstColumn, c.endColumn, c.firstRow, c.endRow);
        EXPECT_EQ(views::ScanValueRangeVector(region), views::ScanValueRangePlain(region));
        EXPECT_EQ(views::ScanValueRange(region), views::ScanValueRangePlain(region));
    }
}

}
