// The region statistics on masks drawn by hand over frames made in memory: the area in pixels and
// in cm^2, the pixel values of squares and a diamond worked by hand, the pixel values undefined
// when one enclosed pixel lies off the image or off the frame actually lent (the area still
// counting it), constant images, 32-bit values beyond any 16-bit range, and random regions at
// random places compared with a plain reading of every mask pixel. The frames' bytes are one heap
// block of exactly their rows, so the sanitizers see any read past them.
#include "tests/measurements/densityareavalues/RegionMasks.h"
#include "tests/measurements/ellipsestats/EllipsePhantom.h"

#include "measurements/MeasurementValues.h"
#include "measurements/objects/RegionStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace densityareavaluestest {
namespace {

using ellipsestatstest::EllipsePhantom;
using measurements::ComputeRegionStatistics;
using measurements::kPixelFormat16;
using measurements::kPixelFormat8;
using measurements::kPixelFormatRGB;
using measurements::kPixelFormatSigned32;
using measurements::PixelStatisticsFrame;
using measurements::RegionStatistics;

constexpr double kUndefined = ::kMissingMeasurementValue;

RegionStatistics Compute(const PixelStatisticsFrame& frame, const RegionMask& region, std::int32_t width,
                         std::int32_t height, double spacingX = 0, double spacingY = 0)
{
    RegionStatistics out{};
    ComputeRegionStatistics(frame, region.mask.get(), region.bounds.minX, region.bounds.minY, width, height, spacingX,
                            spacingY, out);
    return out;
}

void ExpectPixelValuesUndefined(const RegionStatistics& out)
{
    EXPECT_EQ(out.minimum, kUndefined);
    EXPECT_EQ(out.maximum, kUndefined);
    EXPECT_EQ(out.mean, kUndefined);
    EXPECT_EQ(out.deviation, kUndefined);
}

// The mask pixels (1..size, 1..size): a square of size x size pixels from the bounds' minimum.
bool InSquare(std::int32_t i, std::int32_t j, std::int32_t size)
{
    return i >= 1 && i <= size && j >= 1 && j <= size;
}

// Over a 16-bit frame of 64 x 48 pixels valued 1000 + 3 x + 7 y. A square of 10 x 10 pixels from
// (x0, y0) holds 1000 + 3 x0 + 7 y0 at its top-left and 27 + 63 more at its bottom-right; its mean
// is that of its centre (x0 + 4.5, y0 + 4.5), and with x and y each spread over ten values
// (variance 99 / 12) the variance is (9 + 49) x 99 / 12 = 478.5. The diamond |dx| + |dy| <= 5
// about (30, 20) holds 61 pixels from 1230 - 35 to 1230 + 35, mean 1230, and its squared
// distances sum to 310 along each axis: variance 58 x 310 / 61.
TEST(RegionStatistics, RegionsDrawnByHandGiveTheirAreaAndTheValuesWorkedByHand)
{
    struct Case {
        const char* name;
        RegionMask region;
        std::int32_t width; // the image's size as the measurement keeps it
        std::int32_t height;
        double spacingX;
        double spacingY;
        double area;
        bool defined;
        double minimum;
        double maximum;
        double mean;
        double variance;
    };
    const auto square = [](std::int32_t x0, std::int32_t y0) {
        return MakeRegionMask(x0, y0, 9, 9, [](std::int32_t i, std::int32_t j) { return InSquare(i, j, 10); });
    };
    Case cases[] = {
        {"10 x 10 at 0.5 mm", square(20, 10), 64, 48, 0.5, 0.5, 100 * 0.0025, true, 1130, 1220, 1175, 478.5},
        {"10 x 10 uncalibrated", square(20, 10), 64, 48, 0, 0, 100, true, 1130, 1220, 1175, 478.5},
        {"one spacing unknown", square(20, 10), 64, 48, 0.5, 0, 100, true, 1130, 1220, 1175, 478.5},
        {"pixels 1 mm by 0.25 mm", square(20, 10), 64, 48, 1, 0.25, 100 * 0.0025, true, 1130, 1220, 1175, 478.5},
        {"up to the last column and row", square(54, 38), 64, 48, 0, 0, 100, true, 1428, 1518, 1473, 478.5},
        {"diamond",
         MakeRegionMask(25, 15, 10, 10,
                        [](std::int32_t i, std::int32_t j) { return std::abs(i - 6) + std::abs(j - 6) <= 5; }),
         64, 48, 0, 0, 61, true, 1195, 1265, 1230, 58.0 * 310 / 61},
        // One pixel of column -1 on the region's middle row, the others in columns 0 to 8.
        {"one enclosed pixel left of the image",
         MakeRegionMask(-1, 10, 9, 9,
                        [](std::int32_t i, std::int32_t j) {
                            return (i >= 2 && i <= 10 && j >= 1 && j <= 10) || (i == 1 && j == 5);
                        }),
         64, 48, 0.5, 0.5, 91 * 0.0025, false, 0, 0, 0, 0},
        {"one enclosed pixel below the image",
         MakeRegionMask(20, 38, 9, 10,
                        [](std::int32_t i, std::int32_t j) { return InSquare(i, j, 10) || (i == 5 && j == 11); }),
         64, 48, 0, 0, 101, false, 0, 0, 0, 0},
        {"one enclosed pixel above the image",
         MakeRegionMask(20, -1, 9, 10,
                        [](std::int32_t i, std::int32_t j) {
                            return (i >= 1 && i <= 10 && j >= 2 && j <= 11) || (i == 5 && j == 1);
                        }),
         64, 48, 0, 0, 101, false, 0, 0, 0, 0},
        // The measurement keeps 128 x 96 for its image, the frame lent has 64 x 48: column 64 is
        // on the image but not on the frame.
        {"the last column off the frame lent", square(55, 10), 128, 96, 0, 0, 100, false, 0, 0, 0, 0},
        {"the last row off the frame lent", square(20, 39), 128, 96, 0, 0, 100, false, 0, 0, 0, 0},
        // And the other way round: column 60 is on the frame but not on the image.
        {"the last column off a smaller image", square(51, 10), 60, 48, 0, 0, 100, false, 0, 0, 0, 0},
        {"wholly off the image", square(200, 200), 64, 48, 0, 0, 100, false, 0, 0, 0, 0},
        {"no pixel set", MakeRegionMask(20, 10, 9, 9, [](std::int32_t, std::int32_t) { return false; }), 64, 48, 0.5,
         0.5, 0, false, 0, 0, 0, 0},
    };
    EllipsePhantom phantom(kPixelFormat16, 64, 48);
    phantom.FillWith([](std::int32_t x, std::int32_t y) { return 1000 + 3 * x + 7 * y; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RegionStatistics out = Compute(phantom.Frame(), c.region, c.width, c.height, c.spacingX, c.spacingY);
        EXPECT_NEAR(out.area, c.area, 1e-12);
        if (!c.defined) {
            ExpectPixelValuesUndefined(out);
            continue;
        }
        EXPECT_EQ(out.minimum, c.minimum);
        EXPECT_EQ(out.maximum, c.maximum);
        EXPECT_EQ(out.mean, c.mean);
        EXPECT_NEAR(out.deviation, std::sqrt(c.variance), 1e-9);
    }
}

TEST(RegionStatistics, AConstantImageHasNoDeviationInEveryFormat)
{
    struct Case {
        const char* name;
        std::int32_t format;
        std::int64_t value;
    };
    const Case cases[] = {
        {"8-bit, code 8", kPixelFormat8, 77},
        {"8-bit, code 1", 1, 255},
        {"16-bit at its top, code 16", kPixelFormat16, 65535},
        {"16-bit, code 2", 2, 4095},
        {"colour", kPixelFormatRGB, 200},
        {"32-bit at its bottom", kPixelFormatSigned32, std::numeric_limits<std::int32_t>::min()},
    };
    const RegionMask region =
        MakeRegionMask(3, 4, 20, 15, [](std::int32_t i, std::int32_t j) { return (i + j) % 3 != 0 && i > 0 && j > 0; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EllipsePhantom phantom(c.format, 40, 30);
        phantom.Fill(c.value);
        const RegionStatistics out = Compute(phantom.Frame(), region, 40, 30);
        EXPECT_EQ(out.minimum, static_cast<double>(c.value));
        EXPECT_EQ(out.maximum, static_cast<double>(c.value));
        EXPECT_EQ(out.mean, static_cast<double>(c.value));
        EXPECT_EQ(out.deviation, 0.0);
    }
}

// 32-bit values that all lie beyond the 16-bit range: the extremes start from the first pixel
// read, so a region of values from 100,000 up has the minimum 100,000 (not 65535), one of values
// from -100,000 down the maximum -100,000; and a sum of 90,000 values of 2^31 - 1, beyond 32 bits,
// gives that value as the mean.
TEST(RegionStatistics, ThirtyTwoBitValuesBeyondTheSixteenBitRangeGiveTheirOwnExtremes)
{
    struct Case {
        const char* name;
        std::int64_t base;
        std::int64_t step; // per pixel in raster order
        double minimum;
        double maximum;
    };
    // The region is the 300 x 300 square at (10, 10) on a 320 x 320 frame; its first pixel (10, 10)
    // holds base + 3210 steps, its last (309, 309) base + 309 x 320 + 309 steps.
    const Case cases[] = {
        {"from 100,000 up", 100000, 1, 100000 + 3210, 100000 + 99189},
        {"from -100,000 down", -100000, -1, -100000 - 99189, -100000 - 3210},
        {"2^31 - 1 everywhere", std::numeric_limits<std::int32_t>::max(), 0, 2147483647.0, 2147483647.0},
    };
    const RegionMask region =
        MakeRegionMask(10, 10, 299, 299, [](std::int32_t i, std::int32_t j) { return InSquare(i, j, 300); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EllipsePhantom phantom(kPixelFormatSigned32, 320, 320);
        phantom.FillWith([&](std::int32_t x, std::int32_t y) { return c.base + c.step * (y * 320 + x); });
        const RegionStatistics out = Compute(phantom.Frame(), region, 320, 320);
        EXPECT_EQ(out.area, 90000);
        EXPECT_EQ(out.minimum, c.minimum);
        EXPECT_EQ(out.maximum, c.maximum);
        EXPECT_DOUBLE_EQ(out.mean, (c.minimum + c.maximum) / 2);
    }
}

TEST(RegionStatistics, WithoutAMaskNothingAndWithoutReadablePixelsOnlyTheArea)
{
    EllipsePhantom phantom(kPixelFormat16, 64, 48);
    phantom.Fill(500);
    const RegionMask square =
        MakeRegionMask(20, 10, 9, 9, [](std::int32_t i, std::int32_t j) { return InSquare(i, j, 10); });

    RegionStatistics none{};
    ComputeRegionStatistics(phantom.Frame(), nullptr, 20, 10, 64, 48, 0.5, 0.5, none);
    EXPECT_EQ(none.area, kUndefined);
    ExpectPixelValuesUndefined(none);

    struct Case {
        const char* name;
        PixelStatisticsFrame frame;
    };
    PixelStatisticsFrame withoutPixels = phantom.Frame();
    withoutPixels.pixels = nullptr;
    PixelStatisticsFrame unknownFormat = phantom.Frame();
    unknownFormat.pixelFormat = 12;
    PixelStatisticsFrame shortRows = phantom.Frame();
    shortRows.rowLength = 2 * 64 - 1;
    const Case cases[] = {
        {"no pixels", withoutPixels},
        {"a format not read", unknownFormat},
        {"rows shorter than the frame's width", shortRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RegionStatistics out = Compute(c.frame, square, 64, 48, 0.5, 0.5);
        EXPECT_NEAR(out.area, 0.25, 1e-12);
        ExpectPixelValuesUndefined(out);
    }
}

// The statistics of a plain reading: every mask pixel in raster order, its image pixel checked
// against the image and the frame and read through the phantom's own accessors.
struct PlainReading {
    std::int64_t all = 0;
    bool everyPixelRead = true;
    double minimum = kUndefined;
    double maximum = kUndefined;
    double mean = kUndefined;
    double deviation = kUndefined;
};

PlainReading ReadPlainly(const EllipsePhantom& phantom, const RegionMask& region, std::int32_t width,
                         std::int32_t height)
{
    PlainReading plain;
    std::int64_t sum = 0;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    std::int64_t read = 0;
    const zolib::Bitmap& mask = *region.mask;
    const auto imageOf = [&](std::int32_t i, std::int32_t j) {
        return std::pair<std::int32_t, std::int32_t>(region.bounds.minX - 1 + i, region.bounds.minY - 1 + j);
    };
    const auto readable = [&](std::int32_t x, std::int32_t y) {
        return x >= 0 && y >= 0 && x < width && y < height && x < phantom.Width() && y < phantom.Height();
    };
    for (std::int32_t j = 0; j < mask.GetHeight(); ++j)
        for (std::int32_t i = 0; i < mask.GetWidth(); ++i) {
            if (mask.GetAt(i, j) == 0)
                continue;
            ++plain.all;
            const auto [x, y] = imageOf(i, j);
            if (!readable(x, y)) {
                plain.everyPixelRead = false;
                continue;
            }
            const std::int64_t value = phantom.Get(x, y);
            minimum = read == 0 || value < minimum ? value : minimum;
            maximum = read == 0 || value > maximum ? value : maximum;
            sum += value;
            ++read;
        }
    if (read == 0 || !plain.everyPixelRead)
        return plain;
    plain.minimum = static_cast<double>(minimum);
    plain.maximum = static_cast<double>(maximum);
    plain.mean = static_cast<double>(sum) / static_cast<double>(read);
    double squares = 0;
    for (std::int32_t j = 0; j < mask.GetHeight(); ++j)
        for (std::int32_t i = 0; i < mask.GetWidth(); ++i) {
            if (mask.GetAt(i, j) == 0)
                continue;
            const auto [x, y] = imageOf(i, j);
            const double difference = static_cast<double>(phantom.Get(x, y)) - plain.mean;
            squares += difference * difference;
        }
    plain.deviation = std::sqrt(squares / static_cast<double>(read));
    return plain;
}

// Random blobs (a few discs and boxes united) at random places around a 61 x 47 frame, most inside,
// some across its edges, the measurement's image size sometimes larger or smaller than the frame:
// the same area and, to the last bit, the same values as the plain reading, or none when it found a
// pixel it could not read.
TEST(RegionStatistics, RandomRegionsAnywhereGiveThePlainReadingsAreaAndValuesInEachFormat)
{
    struct Case {
        const char* name;
        std::int32_t format;
        std::int64_t lowest;
        std::int64_t highest;
    };
    const Case cases[] = {
        {"8-bit", kPixelFormat8, 0, 255},
        {"16-bit", kPixelFormat16, 0, 65535},
        {"colour", kPixelFormatRGB, 0, 255},
        {"32-bit signed", kPixelFormatSigned32, -2000000000, 2000000000},
    };
    constexpr std::int32_t kWidth = 61;
    constexpr std::int32_t kHeight = 47;
    std::uint32_t seed = 181;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(seed++);
        EllipsePhantom phantom(c.format, kWidth, kHeight);
        std::uniform_int_distribution<std::int64_t> value(c.lowest, c.highest);
        phantom.FillWith([&](std::int32_t, std::int32_t) { return value(random); });
        std::int32_t read = 0;
        std::int32_t unread = 0;
        for (int k = 0; k < 400; ++k) {
            std::uniform_int_distribution<std::int32_t> extent(0, 30);
            const std::int32_t extentX = extent(random);
            const std::int32_t extentY = extent(random);
            const std::int32_t minX = std::uniform_int_distribution<std::int32_t>(-8, kWidth - extentX + 6)(random);
            const std::int32_t minY = std::uniform_int_distribution<std::int32_t>(-8, kHeight - extentY + 6)(random);
            struct Disc {
                std::int32_t x;
                std::int32_t y;
                std::int32_t radius;
            };
            constexpr int kDiscs = 3;
            std::vector<Disc> discs;
            discs.reserve(kDiscs);
            for (int d = 0; d < kDiscs; ++d)
                discs.push_back({std::uniform_int_distribution<std::int32_t>(1, extentX + 1)(random),
                                 std::uniform_int_distribution<std::int32_t>(1, extentY + 1)(random),
                                 std::uniform_int_distribution<std::int32_t>(0, 12)(random)});
            const RegionMask region = MakeRegionMask(minX, minY, extentX, extentY, [&](std::int32_t i, std::int32_t j) {
                if (i < 1 || j < 1 || i > extentX + 1 || j > extentY + 1)
                    return false;
                for (const Disc& disc : discs)
                    if ((i - disc.x) * (i - disc.x) + (j - disc.y) * (j - disc.y) <= disc.radius * disc.radius)
                        return true;
                return false;
            });
            // The image as the measurement keeps it: the frame's size, or a little more or less.
            const std::int32_t width = kWidth + std::uniform_int_distribution<std::int32_t>(-3, 3)(random);
            const std::int32_t height = kHeight + std::uniform_int_distribution<std::int32_t>(-3, 3)(random);
            SCOPED_TRACE("region " + std::to_string(k) + " at " + std::to_string(minX) + "," + std::to_string(minY) +
                         " of " + std::to_string(extentX) + " x " + std::to_string(extentY) + " on " +
                         std::to_string(width) + " x " + std::to_string(height));
            const RegionStatistics out = Compute(phantom.Frame(), region, width, height);
            const PlainReading plain = ReadPlainly(phantom, region, width, height);
            EXPECT_EQ(out.area, static_cast<double>(plain.all));
            EXPECT_EQ(out.minimum, plain.minimum);
            EXPECT_EQ(out.maximum, plain.maximum);
            EXPECT_EQ(out.mean, plain.mean);
            EXPECT_EQ(out.deviation, plain.deviation);
            (plain.mean != kUndefined ? read : unread) += 1;
        }
        // Both kinds of region were met: the comparison is not one of undefined values only.
        EXPECT_GT(read, 100);
        EXPECT_GT(unread, 50);
    }
}

}
}
