// The ellipse's statistics beside a plain reading that tests every pixel of the box on its own:
// thousands of boxes of every size and position, edges on pixel corners, a tenth of a pixel past
// them and anywhere between, narrow and thin ellipses, over noise in each pixel format. The values
// must be the same to the last bit: the statistics may find a row's inside pixels any way they
// like, but never count another pixel or count in another order.
#include "tests/measurements/ellipsestats/EllipsePhantom.h"

#include "measurements/objects/EllipseStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace ellipsestatstest {
namespace {

using measurements::ComputeEllipseStatistics;
using measurements::EllipseStatistics;

// A corner coordinate in pixels: on a pixel corner, 0.1 past it (where the first column's sample
// falls), just before or after those, or anywhere.
double PickEdge(std::mt19937& random, std::int32_t size)
{
    std::uniform_int_distribution<std::int32_t> pixel(0, size);
    std::uniform_int_distribution<int> kind(0, 5);
    const double corner = pixel(random);
    switch (kind(random)) {
    case 0:
        return corner;
    case 1:
        return corner + 0.1;
    case 2:
        return corner + 0.9;
    case 3:
        return corner + 0.5;
    default:
        return std::uniform_real_distribution<double>(0.0, size)(random);
    }
}

void CompareOverRandomBoxes(std::int32_t format, std::int64_t lowest, std::int64_t highest, std::uint32_t seed)
{
    constexpr std::int32_t kWidth = 61;
    constexpr std::int32_t kHeight = 47;
    std::mt19937 random(seed);
    EllipsePhantom phantom(format, kWidth, kHeight);
    std::uniform_int_distribution<std::int64_t> value(lowest, highest);
    phantom.FillWith([&](std::int32_t, std::int32_t) { return value(random); });

    std::int32_t compared = 0;
    for (int k = 0; k < 3000; ++k) {
        // Mostly boxes inside the image; a few narrow ones of a pixel or less.
        double x1 = PickEdge(random, kWidth);
        double y1 = PickEdge(random, kHeight);
        double x2 =
            k % 7 == 0 ? x1 + std::uniform_real_distribution<double>(0.0, 1.5)(random) : PickEdge(random, kWidth);
        double y2 =
            k % 11 == 0 ? y1 + std::uniform_real_distribution<double>(0.0, 1.5)(random) : PickEdge(random, kHeight);
        const zolib::Point2 first{x1 / kWidth, y1 / kHeight};
        const zolib::Point2 second{x2 / kWidth, y2 / kHeight};
        zolib::Point2 sortedFirst = first;
        zolib::Point2 sortedSecond = second;
        EllipseStatistics out{};
        ComputeEllipseStatistics(phantom.Frame(), sortedFirst, sortedSecond, kWidth, kHeight, 0, 0, out);
        SCOPED_TRACE("box " + std::to_string(k) + ": " + std::to_string(x1) + "," + std::to_string(y1) + " to " +
                     std::to_string(x2) + "," + std::to_string(y2));
        // Past the image's right or bottom edge nothing is read.
        if (std::fmax(x1, x2) > kWidth || std::fmax(y1, y2) > kHeight) {
            ExpectPixelValuesUndefined(out);
            continue;
        }
        const PlainStatistics plain = ComputePlainStatistics(phantom, first, second, kWidth, kHeight);
        ExpectPlainValues(out, plain);
        compared += plain.count > 0 ? 1 : 0;
    }
    // Most boxes hold pixels: the comparison is not one of undefined values.
    EXPECT_GT(compared, 2000);
}

TEST(EllipseStatisticsOracle, EveryBoxCountsThePixelsOfThePlainReadingInEachFormat)
{
    struct Case {
        const char* name;
        std::int32_t format;
        std::int64_t lowest;
        std::int64_t highest;
    };
    const Case cases[] = {
        {"8-bit", measurements::kPixelFormat8, 0, 255},
        {"16-bit", measurements::kPixelFormat16, 0, 65535},
        {"colour", measurements::kPixelFormatRGB, 0, 255},
        {"32-bit signed", measurements::kPixelFormatSigned32, -2000000000, 2000000000},
    };
    std::uint32_t seed = 180;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompareOverRandomBoxes(c.format, c.lowest, c.highest, seed++);
    }
}

// Boxes of whole and half pixels from corners on, or a tenth past, a pixel corner: their ellipses
// pass exactly through many sample points (a circle of radius 5 through (3, 4) from its centre),
// where the equation is 1 to the last bit and the per-pixel test decides alone.
TEST(EllipseStatisticsOracle, EllipsesThroughSamplePointsCountThePixelsOfThePlainReading)
{
    constexpr std::int32_t kSize = 48;
    EllipsePhantom phantom(measurements::kPixelFormat16, kSize, kSize);
    phantom.FillWith([](std::int32_t column, std::int32_t row) { return (column * 37 + row * 101) % 4099; });
    const double origins[] = {0.0, 0.1, 0.5, 3.0};
    std::int32_t compared = 0;
    for (const double left : origins)
        for (const double top : origins)
            for (std::int32_t across = 1; across <= 2 * 22; ++across)
                for (std::int32_t down = 1; down <= 2 * 22; down += 3) {
                    const zolib::Point2 first{left / kSize, top / kSize};
                    const zolib::Point2 second{(left + across / 2.0) / kSize, (top + down / 2.0) / kSize};
                    zolib::Point2 sortedFirst = first;
                    zolib::Point2 sortedSecond = second;
                    EllipseStatistics out{};
                    ComputeEllipseStatistics(phantom.Frame(), sortedFirst, sortedSecond, kSize, kSize, 0, 0, out);
                    const PlainStatistics plain = ComputePlainStatistics(phantom, first, second, kSize, kSize);
                    SCOPED_TRACE(std::to_string(left) + "," + std::to_string(top) + " size " +
                                 std::to_string(across / 2.0) + " x " + std::to_string(down / 2.0));
                    ExpectPlainValues(out, plain);
                    compared += plain.count > 0 ? 1 : 0;
                }
    EXPECT_GT(compared, 3000);
}

}
}
