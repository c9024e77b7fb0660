// The rectangle's statistics on frames made in memory, whose values the tests set pixel by pixel:
// area and perimeter in pixels and in cm with the corners handed back ordered, the weights of pixels
// covered in part (worked by hand), each pixel format's reading, 32-bit extremes beyond any 16-bit
// range, colour rows with padding, and what is not read: rectangles reaching past the image or the
// frame actually lent (the frames are heap blocks of exactly their rows, so the sanitizers see a
// read past them), frames whose bytes end before the rows their geometry gives, and frames that
// cannot be read.
#include "tests/measurements/ellipsestats/EllipsePhantom.h"

#include "measurements/MeasurementValues.h"
#include "measurements/objects/RectangleStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace rectanglestatstest {
namespace {

using ellipsestatstest::EllipsePhantom;
using measurements::ComputeRectangleStatistics;
using measurements::kPixelFormat16;
using measurements::kPixelFormat16Short;
using measurements::kPixelFormat8;
using measurements::kPixelFormat8Short;
using measurements::kPixelFormatRGB;
using measurements::kPixelFormatSigned32;
using measurements::PixelStatisticsFrame;
using measurements::RectangleStatistics;

RectangleStatistics Compute(const PixelStatisticsFrame& frame, zolib::Point2 first, zolib::Point2 second,
                            std::int32_t width, std::int32_t height, double spacingX = 0, double spacingY = 0)
{
    RectangleStatistics out{};
    ComputeRectangleStatistics(frame, first, second, width, height, spacingX, spacingY, out);
    return out;
}

// Corners in pixels of the phantom's image.
RectangleStatistics ComputeInPixels(const EllipsePhantom& phantom, double left, double top, double right, double bottom)
{
    const double w = phantom.Width();
    const double h = phantom.Height();
    return Compute(phantom.Frame(), {left / w, top / h}, {right / w, bottom / h}, phantom.Width(), phantom.Height());
}

void ExpectNoPixelValues(const RectangleStatistics& out)
{
    EXPECT_EQ(out.minimum, kMissingMeasurementValue);
    EXPECT_EQ(out.maximum, kMissingMeasurementValue);
    EXPECT_EQ(out.mean, kMissingMeasurementValue);
    EXPECT_EQ(out.deviation, kMissingMeasurementValue);
}

TEST(RectangleStatistics, AreaAndPerimeterInPixelsOrCentimetresWithTheCornersOrdered)
{
    struct Case {
        const char* name;
        zolib::Point2 first;
        zolib::Point2 second;
        double spacingX;
        double spacingY;
        double area;
        double perimeter;
    };
    // 20 x 40 pixels of a 100 x 100 image; 0.5 mm pixels make it 1 x 2 cm.
    const Case cases[] = {
        {"top left to bottom right", {0.1, 0.1}, {0.3, 0.5}, 0, 0, 800, 120},
        {"bottom right to top left", {0.3, 0.5}, {0.1, 0.1}, 0, 0, 800, 120},
        {"bottom left to top right", {0.1, 0.5}, {0.3, 0.1}, 0, 0, 800, 120},
        {"0.5 mm pixels", {0.1, 0.1}, {0.3, 0.5}, 0.5, 0.5, 2, 6},
        {"non-square pixels", {0.1, 0.1}, {0.3, 0.5}, 1, 0.25, 2, 6},
        {"one spacing unknown", {0.1, 0.1}, {0.3, 0.5}, 0.5, 0, 800, 120},
        {"negative spacing", {0.1, 0.1}, {0.3, 0.5}, -0.5, 0.5, 800, 120},
    };
    EllipsePhantom phantom(kPixelFormat8, 100, 100);
    phantom.Fill(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zolib::Point2 first = c.first;
        zolib::Point2 second = c.second;
        RectangleStatistics out{};
        ComputeRectangleStatistics(phantom.Frame(), first, second, 100, 100, c.spacingX, c.spacingY, out);
        EXPECT_NEAR(out.area, c.area, 1e-9);
        EXPECT_NEAR(out.perimeter, c.perimeter, 1e-9);
        EXPECT_EQ(out.mean, 7.0);
        EXPECT_EQ(out.deviation, 0.0);
        // Corner 1 left and lower (the larger y), corner 2 right and upper.
        EXPECT_EQ(first.x, 0.1);
        EXPECT_EQ(first.y, 0.5);
        EXPECT_EQ(second.x, 0.3);
        EXPECT_EQ(second.y, 0.1);
    }
}

TEST(RectangleStatistics, PixelsCoveredInPartCountWithThePartInside)
{
    // A 4 x 4 phantom with value 10 (column + 4 row) + 10 at (column, row).
    EllipsePhantom phantom(kPixelFormat16, 4, 4);
    phantom.FillWith([](std::int32_t column, std::int32_t row) { return 10 * (column + 4 * row) + 10; });
    struct Case {
        const char* name;
        double left, top, right, bottom;
        double mean;
        double deviation;
        double minimum;
        double maximum;
    };
    const Case cases[] = {
        // Pixels (0, 0) = 10 at half weight and (1, 0) = 20: (5 + 20) / 1.5 (deviation below).
        {"left corner half-way into a pixel", 0.5, 0, 2, 1, 50.0 / 3, 0, 10, 20},
        // Pixel (1, 1) = 60 whole, (1, 2) = 100 at a quarter (the bottom edge at 2.25): mean 68,
        // squares 8^2 + 0.25 * 32^2 = 320 over 1.25.
        {"bottom edge a quarter into a row", 1, 1, 2, 2.25, (60 + 25) / 1.25, 16, 60, 100},
        // Pixel (2, 2) = 110 covered a half in x and in y: a weight of a quarter, alone.
        {"one pixel covered in part both ways", 2.5, 2.5, 3, 3, 110, 0, 110, 110},
        // Whole pixels: the plain mean of (1, 1) 60, (2, 1) 70, (1, 2) 100, (2, 2) 110.
        {"whole pixels", 1, 1, 3, 3, 85, std::sqrt((25.0 * 25 + 15 * 15 + 15 * 15 + 25 * 25) / 4), 60, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RectangleStatistics out = ComputeInPixels(phantom, c.left, c.top, c.right, c.bottom);
        EXPECT_NEAR(out.mean, c.mean, 1e-12);
        EXPECT_EQ(out.minimum, c.minimum);
        EXPECT_EQ(out.maximum, c.maximum);
        if (c.deviation != 0) {
            EXPECT_NEAR(out.deviation, c.deviation, 1e-12);
        }
    }
    // The half-weighted pixel by hand: weights 0.5 and 1, mean 50/3, the weighted squares over 1.5.
    const RectangleStatistics half = ComputeInPixels(phantom, 0.5, 0, 2, 1);
    const double mean = 50.0 / 3;
    const double squares = 0.5 * (10 - mean) * (10 - mean) + (20 - mean) * (20 - mean);
    EXPECT_NEAR(half.deviation, std::sqrt(squares / 1.5), 1e-12);
}

TEST(RectangleStatistics, EachFormatReadsItsStoredValues)
{
    struct Case {
        const char* name;
        std::int32_t format;
        std::int64_t low;
        std::int64_t high;
    };
    const Case cases[] = {
        {"8-bit code 1", kPixelFormat8Short, 3, 250},
        {"8-bit code 8", kPixelFormat8, 3, 250},
        {"16-bit code 2", kPixelFormat16Short, 1000, 65535},
        {"16-bit code 16", kPixelFormat16, 1000, 65535},
        {"colour", kPixelFormatRGB, 30, 240},
        {"32-bit", kPixelFormatSigned32, -2000000000, 2000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Columns alternate low and high over a 4 x 2 rectangle: mean halfway, deviation half the span.
        EllipsePhantom phantom(c.format, 8, 8);
        phantom.FillWith([&](std::int32_t column, std::int32_t) { return column % 2 == 0 ? c.low : c.high; });
        const RectangleStatistics out = ComputeInPixels(phantom, 2, 3, 6, 5);
        EXPECT_EQ(out.minimum, static_cast<double>(c.low));
        EXPECT_EQ(out.maximum, static_cast<double>(c.high));
        EXPECT_DOUBLE_EQ(out.mean, (static_cast<double>(c.low) + static_cast<double>(c.high)) / 2);
        EXPECT_DOUBLE_EQ(out.deviation, (static_cast<double>(c.high) - static_cast<double>(c.low)) / 2);
    }
    // A colour pixel counts as the truncated mean of its bytes: (10 + 20 + 31) / 3 = 20.
    EllipsePhantom colour(kPixelFormatRGB, 2, 2);
    colour.SetColour(0, 0, 10, 20, 31);
    const RectangleStatistics one = ComputeInPixels(colour, 0, 0, 1, 1);
    EXPECT_EQ(one.mean, 20.0);
}

TEST(RectangleStatistics, ThirtyTwoBitSamplesBeyondTheSixteenBitRangeGiveTheirTrueExtremes)
{
    struct Case {
        const char* name;
        std::int64_t base; // the samples are base + column + row
        double minimum;
        double maximum;
    };
    const Case cases[] = {
        {"all above 65535", 70000, 70000 + 2 + 1, 70000 + 5 + 3},
        {"all below -65535", -90000, -90000 + 2 + 1, -90000 + 5 + 3},
        {"across the 32-bit range", -2147483000, -2147483000 + 2 + 1, -2147483000 + 5 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EllipsePhantom phantom(kPixelFormatSigned32, 8, 8);
        phantom.FillWith([&](std::int32_t column, std::int32_t row) { return c.base + column + row; });
        const RectangleStatistics out = ComputeInPixels(phantom, 2, 1, 6, 4);
        EXPECT_EQ(out.minimum, c.minimum);
        EXPECT_EQ(out.maximum, c.maximum);
        EXPECT_DOUBLE_EQ(out.mean, static_cast<double>(c.base) + 3.5 + 2);
    }
}

TEST(RectangleStatistics, ColourRowsWithPaddingGiveTheSameValuesAsWithout)
{
    const auto valueOf = [](std::int32_t column, std::int32_t row) { return (column * 37 + row * 11) % 256; };
    EllipsePhantom tight(kPixelFormatRGB, 9, 7);
    EllipsePhantom padded(kPixelFormatRGB, 9, 7, 5);
    tight.FillWith(valueOf);
    padded.FillWith(valueOf);
    ASSERT_NE(tight.Frame().rowLength, padded.Frame().rowLength);
    const RectangleStatistics without = ComputeInPixels(tight, 1.5, 0.5, 8, 6.75);
    const RectangleStatistics with = ComputeInPixels(padded, 1.5, 0.5, 8, 6.75);
    ASSERT_NE(without.deviation, kMissingMeasurementValue);
    EXPECT_GT(without.deviation, 0);
    EXPECT_EQ(with.deviation, without.deviation);
    EXPECT_EQ(with.mean, without.mean);
    EXPECT_EQ(with.minimum, without.minimum);
    EXPECT_EQ(with.maximum, without.maximum);
}

TEST(RectangleStatistics, RectanglesPastTheImageOrTheFrameReadNoPixelButKeepTheirArea)
{
    struct Case {
        const char* name;
        std::int32_t frameSide;          // of the phantom lent
        std::int32_t imageSide;          // the image the measurement keeps
        double left, top, right, bottom; // in pixels of the kept image
        bool pixelValues;
        std::int32_t rowsMissing = 0; // rows of its geometry the frame's bytes lack at the bottom
    };
    const Case cases[] = {
        {"inside", 128, 128, 10, 10, 20, 20, true},
        {"up to the right and bottom edges", 128, 128, 100, 100, 128, 128, true},
        {"a left edge between -1 and 0 reads column 0", 128, 128, -0.5, 10, 20, 20, true},
        {"past the right edge", 128, 128, 120, 10, 130, 20, false},
        {"past the bottom edge", 128, 128, 10, 120, 20, 128.5, false},
        {"past the left edge", 128, 128, -2, 10, 20, 20, false},
        {"past the top edge", 128, 128, 10, -3, 20, 20, false},
        {"below the image", 128, 128, 10, 130, 20, 140, false},
        // The measurement keeps a 512 x 512 image over a frame of 128 x 128: its pixels are not there.
        {"a kept image larger than the lent frame", 128, 512, 100, 100, 300, 300, false},
        {"past the lent frame only on the right", 128, 512, 100, 10, 129, 20, false},
        {"inside the lent frame of a larger kept image", 128, 512, 10, 10, 120, 120, true},
        // The node's geometry says 128 rows but it lent the bytes of 127: row 127 is not there.
        {"a frame whose bytes are one row short of its geometry", 128, 128, 10, 100, 20, 128, false, 1},
        {"above the row a short frame lacks", 128, 128, 10, 100, 20, 127, true, 1},
        {"the last pixel of a short frame's last row", 128, 128, 127, 126, 128, 127, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EllipsePhantom phantom(kPixelFormat16, c.frameSide, c.frameSide - c.rowsMissing);
        phantom.Fill(42);
        PixelStatisticsFrame frame = phantom.Frame();
        frame.frameHeight = c.frameSide;
        const double side = c.imageSide;
        const RectangleStatistics out =
            Compute(frame, {c.left / side, c.top / side}, {c.right / side, c.bottom / side}, c.imageSide, c.imageSide);
        const double w = c.right - c.left;
        const double h = c.bottom - c.top;
        EXPECT_NEAR(out.area, w * h, 1e-9);
        EXPECT_NEAR(out.perimeter, 2 * (w + h), 1e-9);
        if (c.pixelValues) {
            EXPECT_EQ(out.mean, 42.0);
            EXPECT_EQ(out.minimum, 42.0);
            EXPECT_EQ(out.deviation, 0.0);
        } else {
            ExpectNoPixelValues(out);
        }
    }
}

TEST(RectangleStatistics, FramesThatCannotBeReadGiveNoPixelValuesButTheArea)
{
    EllipsePhantom phantom(kPixelFormat16, 16, 16);
    phantom.Fill(9);
    const PixelStatisticsFrame good = phantom.Frame();
    for (const ellipsestatstest::UnreadableFrame& c : ellipsestatstest::UnreadableFramesLike(good)) {
        SCOPED_TRACE(c.name);
        const RectangleStatistics out = Compute(c.frame, {0.25, 0.25}, {0.75, 0.5}, 16, 16);
        EXPECT_NEAR(out.area, 32, 1e-9);
        EXPECT_NEAR(out.perimeter, 24, 1e-9);
        ExpectNoPixelValues(out);
    }
    // A rectangle without width covers no pixel.
    const RectangleStatistics flat = Compute(good, {0.25, 0.25}, {0.25, 0.5}, 16, 16);
    EXPECT_EQ(flat.area, 0.0);
    ExpectNoPixelValues(flat);
}

}
}
