// The ellipse's statistics on frames made in memory: area and perimeter in pixels and in cm, the
// corners handed back sorted, the pixels counted on a small circle worked by hand, the 0.1 shift of
// the first column and row, each pixel format's reading (16-bit at its top, colour as the truncated
// mean of its bytes, 32-bit values beyond any 16-bit range and sums beyond 32 bits), and what is
// not examined: boxes reaching beyond the image or the frame actually lent, degenerate ellipses,
// corners that are not numbers and frames that cannot be read.
#include "tests/measurements/ellipsestats/EllipsePhantom.h"

#include "measurements/objects/EllipseStatistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>
#include <string>

namespace ellipsestatstest {
namespace {

using measurements::ComputeEllipseStatistics;
using measurements::EllipseStatistics;
using measurements::kPixelFormat16;
using measurements::kPixelFormat8;
using measurements::kPixelFormatRGB;
using measurements::kPixelFormatSigned32;
using measurements::PixelStatisticsFrame;

EllipseStatistics Compute(const PixelStatisticsFrame& frame, zolib::Point2 first, zolib::Point2 second,
                          std::int32_t width, std::int32_t height, double spacingX = 0, double spacingY = 0)
{
    EllipseStatistics out{};
    ComputeEllipseStatistics(frame, first, second, width, height, spacingX, spacingY, out);
    return out;
}

EllipseStatistics Compute(const EllipsePhantom& phantom, zolib::Point2 first, zolib::Point2 second)
{
    return Compute(phantom.Frame(), first, second, phantom.Width(), phantom.Height());
}

TEST(EllipseStatistics, AreaAndPerimeterComeFromTheSemiAxesInPixelsOrInCentimetres)
{
    struct Case {
        const char* name;
        double spacingX;
        double spacingY;
        double area;
        double perimeter;
    };
    // Semi-axes 10 and 20 pixels; Ramanujan's second approximation gives 96.884 for them, and in cm
    // (0.5 mm pixels: 0.5 and 1 cm) the same shape 20 times smaller.
    const Case cases[] = {
        {"uncalibrated", 0, 0, 200 * std::numbers::pi, 96.884482},
        {"0.5 mm pixels", 0.5, 0.5, 0.5 * std::numbers::pi, 4.844224},
        {"one spacing unknown", 0.5, 0, 200 * std::numbers::pi, 96.884482},
        {"negative spacing", -0.5, 0.5, 200 * std::numbers::pi, 96.884482},
        // Pixels 1 mm wide and 0.25 mm high: semi-axes 1 and 0.5 cm.
        {"non-square pixels", 1, 0.25, 0.5 * std::numbers::pi, 4.844224},
    };
    EllipsePhantom phantom(kPixelFormat8, 100, 100);
    phantom.Fill(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EllipseStatistics out =
            Compute(phantom.Frame(), {0.1, 0.1}, {0.3, 0.5}, 100, 100, c.spacingX, c.spacingY);
        EXPECT_NEAR(out.area, c.area, 1e-9);
        EXPECT_NEAR(out.perimeter, c.perimeter, 1e-6);
        // The calibration changes no pixel: the inside test is in pixel semi-axes.
        EXPECT_EQ(out.mean, 5.0);
    }
    const EllipseStatistics shown = Compute(phantom.Frame(), {0.1, 0.1}, {0.3, 0.5}, 100, 100, 0.5, 0.5);
    EXPECT_EQ(std::round(shown.area * 1e4) / 1e4, 1.5708);
    const EllipseStatistics plain = Compute(phantom.Frame(), {0.1, 0.1}, {0.3, 0.5}, 100, 100);
    EXPECT_EQ(std::round(plain.area * 100) / 100, 628.32);
    EXPECT_EQ(std::round(plain.perimeter * 100) / 100, 96.88);
}

TEST(EllipseStatistics, CornersComeBackSortedWhicheverWayTheBoxWasDrawn)
{
    EllipsePhantom phantom(kPixelFormat16, 100, 100);
    phantom.FillWith([](std::int32_t column, std::int32_t row) { return 7 * column + 3 * row; });
    const zolib::Point2 drawn[][2] = {
        {{0.1, 0.5}, {0.3, 0.1}},
        {{0.3, 0.1}, {0.1, 0.5}},
        {{0.1, 0.1}, {0.3, 0.5}},
        {{0.3, 0.5}, {0.1, 0.1}},
    };
    const EllipseStatistics expected = Compute(phantom, {0.1, 0.5}, {0.3, 0.1});
    for (const auto& box : drawn) {
        SCOPED_TRACE(std::to_string(box[0].x) + "," + std::to_string(box[0].y) + " to " + std::to_string(box[1].x) +
                     "," + std::to_string(box[1].y));
        zolib::Point2 first = box[0];
        zolib::Point2 second = box[1];
        EllipseStatistics out{};
        ComputeEllipseStatistics(phantom.Frame(), first, second, 100, 100, 0, 0, out);
        // Corner 1 left with the larger y, corner 2 right with the smaller.
        EXPECT_EQ(first, zolib::Point2(0.1, 0.5));
        EXPECT_EQ(second, zolib::Point2(0.3, 0.1));
        EXPECT_EQ(out.area, expected.area);
        EXPECT_EQ(out.minimum, expected.minimum);
        EXPECT_EQ(out.maximum, expected.maximum);
        EXPECT_EQ(out.mean, expected.mean);
        EXPECT_EQ(out.deviation, expected.deviation);
    }
}

// A circle of radius 2 in the box (0, 0)-(4, 4), sampled at pixel corners with the first row and
// column at 0.1: row 0 keeps column 2, rows 1 and 3 columns 1 to 3, row 2 columns 0 to 3 (11
// pixels; column 4 and row 4 start on the box's edge and are not walked). With value column +
// 10 x row they sum to 220: mean 20, minimum 2 (2, 0), maximum 33 (3, 3), squared differences
// 966.
TEST(EllipseStatistics, ASmallCircleCountsThePixelsWorkedByHandInEveryFormat)
{
    struct Case {
        const char* name;
        std::int32_t format;
        std::int64_t offset; // added to every value
    };
    const Case cases[] = {
        {"8-bit, code 8", kPixelFormat8, 0},        {"8-bit, code 1", 1, 0},
        {"16-bit, code 16", kPixelFormat16, 60000}, {"16-bit, code 2", 2, 60000},
        {"colour", kPixelFormatRGB, 100},           {"32-bit signed", kPixelFormatSigned32, -1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EllipsePhantom phantom(c.format, 10, 10);
        phantom.FillWith([&](std::int32_t column, std::int32_t row) { return c.offset + column + 10 * row; });
        const EllipseStatistics out = Compute(phantom, {0.0, 0.0}, {0.4, 0.4});
        EXPECT_EQ(out.minimum, static_cast<double>(c.offset + 2));
        EXPECT_EQ(out.maximum, static_cast<double>(c.offset + 33));
        EXPECT_EQ(out.mean, static_cast<double>(c.offset + 20));
        EXPECT_NEAR(out.deviation, std::sqrt(966.0 / 11), 1e-12);
        EXPECT_NEAR(out.area, 4 * std::numbers::pi, 1e-12);
        EXPECT_NEAR(out.perimeter, 4 * std::numbers::pi, 1e-12);
    }
}

// The box's first column is sampled 0.1 past its left edge, the first row 0.1 below its top: with
// the edge at 3.6, column 3 is sampled at 3.7, just inside the ellipse on its middle row (at 3 it
// would lie outside). The single marked pixel there is the maximum only because of that shift.
TEST(EllipseStatistics, TheFirstColumnAndRowAreSampledATenthOfAPixelPastTheEdge)
{
    struct Case {
        const char* name;
        zolib::Point2 first;
        zolib::Point2 second;
        std::int32_t markedColumn;
        std::int32_t markedRow;
        double maximum;
    };
    // Boxes 10 pixels across on a 100 x 100 frame; the middle row (column) of each is 5.
    const Case cases[] = {
        {"left edge at 3.6", {0.036, 0.0}, {0.136, 0.1}, 3, 5, 200},
        {"top edge at 3.6", {0.0, 0.036}, {0.1, 0.136}, 5, 3, 200},
        // On the next row the shifted sample lies outside: the mark is not counted.
        {"left edge at 3.6, mark off the middle row", {0.036, 0.0}, {0.136, 0.1}, 3, 4, 10},
        // An edge on a pixel corner: the column before it is not walked.
        {"left edge at 3.0, mark in column 2", {0.03, 0.0}, {0.13, 0.1}, 2, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EllipsePhantom phantom(kPixelFormat8, 100, 100);
        phantom.Fill(10);
        phantom.Set(c.markedColumn, c.markedRow, 200);
        const EllipseStatistics out = Compute(phantom, c.first, c.second);
        EXPECT_EQ(out.maximum, c.maximum);
        ExpectPlainValues(out, ComputePlainStatistics(phantom, c.first, c.second, 100, 100));
    }
}

TEST(EllipseStatistics, EachFormatReadsItsStoredValues)
{
    struct Case {
        const char* name;
        std::int32_t format;
        std::int64_t value;
    };
    const Case cases[] = {
        {"8-bit at its top", kPixelFormat8, 255},
        {"16-bit at its top", kPixelFormat16, 65535},
        {"32-bit at its top", kPixelFormatSigned32, std::numeric_limits<std::int32_t>::max()},
        {"32-bit at its bottom", kPixelFormatSigned32, std::numeric_limits<std::int32_t>::min()},
        {"a constant 8-bit image", kPixelFormat8, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 512 x 512 so that a 32-bit sum would overflow: 2^31 - 1 times some 200,000 pixels.
        EllipsePhantom phantom(c.format, 512, 512);
        phantom.Fill(c.value);
        const EllipseStatistics out = Compute(phantom, {0.0, 0.0}, {1.0, 1.0});
        EXPECT_EQ(out.minimum, static_cast<double>(c.value));
        EXPECT_EQ(out.maximum, static_cast<double>(c.value));
        EXPECT_EQ(out.mean, static_cast<double>(c.value));
        EXPECT_EQ(out.deviation, 0.0);
    }
}

TEST(EllipseStatistics, AColourPixelCountsAsTheTruncatedMeanOfItsThreeBytes)
{
    struct Case {
        unsigned char b0;
        unsigned char b1;
        unsigned char b2;
        double value;
    };
    const Case cases[] = {{10, 20, 30, 20}, {255, 255, 254, 254}, {0, 0, 2, 0}, {255, 255, 255, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.b0) + "," + std::to_string(c.b1) + "," + std::to_string(c.b2));
        EllipsePhantom phantom(kPixelFormatRGB, 20, 20);
        for (std::int32_t row = 0; row < 20; ++row)
            for (std::int32_t column = 0; column < 20; ++column)
                phantom.SetColour(column, row, c.b0, c.b1, c.b2);
        const EllipseStatistics out = Compute(phantom, {0.1, 0.1}, {0.9, 0.9});
        EXPECT_EQ(out.minimum, c.value);
        EXPECT_EQ(out.maximum, c.value);
        EXPECT_EQ(out.mean, c.value);
        EXPECT_EQ(out.deviation, 0.0);
    }
}

// 32-bit values that all lie beyond the 16-bit range: the extremes start from the first inside
// pixel, so the minimum of values from 100,000 up is 100,000, and the maximum of values from
// -100,000 down is -100,000.
TEST(EllipseStatistics, ThirtyTwoBitExtremesBeyondTheSixteenBitRangeAreTheirOwn)
{
    struct Case {
        const char* name;
        std::int64_t base;
        std::int64_t step;
    };
    const Case cases[] = {{"100,000 to 200,000", 100000, 1}, {"-100,000 to -200,000", -100000, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Values rising by one a pixel in raster order, from the base at the frame's first pixel
        // (outside the ellipse) on; the ellipse's middle holds the base and its bottom edge the
        // base + 100,000 that ends the rise.
        EllipsePhantom phantom(kPixelFormatSigned32, 1000, 101);
        phantom.FillWith([&](std::int32_t column, std::int32_t row) {
            const std::int64_t index = std::int64_t{row} * 1000 + column;
            return c.base + c.step * (index <= 100000 ? index : 100000);
        });
        phantom.Set(500, 50, c.base);
        phantom.Set(500, 100, c.base + 100000 * c.step);
        const zolib::Point2 first{0.0, 0.0};
        const zolib::Point2 second{1.0, 1.0};
        const EllipseStatistics out = Compute(phantom, first, second);
        const double low = static_cast<double>(c.base);
        const double high = static_cast<double>(c.base + 100000 * c.step);
        EXPECT_EQ(out.minimum, std::fmin(low, high));
        EXPECT_EQ(out.maximum, std::fmax(low, high));
        ExpectPlainValues(out, ComputePlainStatistics(phantom, first, second, 1000, 101));
    }
}

// A group that keeps 512 x 512 for its image while the view lends a 256 x 256 frame: the walk stays
// in the lent frame (its bytes are one block of exactly 256 rows, so the sanitizers see any read
// past it), and a box reaching beyond that frame counts as outside: no pixel values, area and
// perimeter kept.
TEST(EllipseStatistics, AKeptImageLargerThanTheLentFrameReadsInsideTheFrameOnly)
{
    EllipsePhantom frame(kPixelFormat16, 256, 256);
    frame.FillWith([](std::int32_t column, std::int32_t row) { return column * 251 + row * 13; });
    struct Case {
        const char* name;
        zolib::Point2 first;
        zolib::Point2 second;
        bool read;
    };
    const Case cases[] = {
        {"the frame's own quarter", {0.0, 0.0}, {0.5, 0.5}, true},
        {"up to the frame's last column and row", {0.25, 0.25}, {0.5, 0.5}, true},
        {"the whole kept image", {0.0, 0.0}, {1.0, 1.0}, false},
        {"half a pixel past the frame's right edge", {0.1, 0.1}, {0.50098, 0.4}, false},
        {"past the frame's bottom", {0.1, 0.3}, {0.4, 0.6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EllipseStatistics out = Compute(frame.Frame(), c.first, c.second, 512, 512);
        const double semiX = 512 * std::fabs(c.second.x - c.first.x) / 2;
        const double semiY = 512 * std::fabs(c.second.y - c.first.y) / 2;
        EXPECT_NEAR(out.area, std::numbers::pi * semiX * semiY, 1e-6);
        EXPECT_GT(out.perimeter, 0.0);
        if (!c.read) {
            ExpectPixelValuesUndefined(out);
            continue;
        }
        const PlainStatistics plain = ComputePlainStatistics(frame, c.first, c.second, 512, 512);
        ASSERT_GT(plain.count, 0);
        ExpectPlainValues(out, plain);
    }
}

TEST(EllipseStatistics, BoxesBeyondTheImageExamineNoPixelButKeepTheirArea)
{
    struct Case {
        const char* name;
        zolib::Point2 first;
        zolib::Point2 second;
        bool read;
    };
    const Case cases[] = {
        // A left or top edge between -1 and 0 pixels passes: its first column or row is 0.
        {"left edge half a pixel before the image", {-0.005, 0.2}, {0.5, 0.6}, true},
        {"top edge half a pixel above the image", {0.2, -0.005}, {0.6, 0.5}, true},
        {"left edge a pixel before the image", {-0.011, 0.2}, {0.5, 0.6}, false},
        {"top edge a pixel above the image", {0.2, -0.011}, {0.6, 0.5}, false},
        {"right edge past the image", {0.5, 0.2}, {1.001, 0.6}, false},
        {"bottom edge past the image", {0.2, 0.5}, {0.6, 1.001}, false},
        {"the whole image", {0.0, 0.0}, {1.0, 1.0}, true},
        // Some 10^9 and 10^14 pixels around a 100 x 100 image: the bounds test comes before any
        // loop over the box, so these end at once.
        {"a box of 10^9 pixels", {-158.0, -158.0}, {158.0, 158.0}, false},
        {"a box of 10^14 pixels", {-5e4, -5e4}, {5e4, 5e4}, false},
    };
    EllipsePhantom phantom(kPixelFormat8, 100, 100);
    phantom.Fill(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EllipseStatistics out = Compute(phantom, c.first, c.second);
        const double semiX = 100 * std::fabs(c.second.x - c.first.x) / 2;
        const double semiY = 100 * std::fabs(c.second.y - c.first.y) / 2;
        EXPECT_NEAR(out.area, std::numbers::pi * semiX * semiY, 1e-12 * out.area);
        EXPECT_GT(out.perimeter, 0.0);
        if (c.read)
            EXPECT_EQ(out.mean, 9.0);
        else
            ExpectPixelValuesUndefined(out);
    }

    // A kept image of 10^10 pixels over a small lent frame: nothing is walked either.
    const EllipseStatistics huge = Compute(phantom.Frame(), {0.0, 0.0}, {1.0, 1.0}, 100000, 100000);
    EXPECT_DOUBLE_EQ(huge.area, std::numbers::pi * 50000.0 * 50000.0);
    ExpectPixelValuesUndefined(huge);
}

TEST(EllipseStatistics, DegenerateEllipsesHaveNoPixelValues)
{
    struct Case {
        const char* name;
        zolib::Point2 first;
        zolib::Point2 second;
        double area;
        double perimeter;
    };
    const Case cases[] = {
        // A line 40 pixels long: Ramanujan's approximation gives 79.97 for its perimeter (4 x 20).
        {"zero width on a pixel corner", {0.3, 0.1}, {0.3, 0.5}, 0, 79.967813},
        {"zero width inside a column", {0.305, 0.1}, {0.305, 0.5}, 0, 79.967813},
        {"zero height", {0.1, 0.3}, {0.5, 0.3}, 0, 79.967813},
        // Press and release at one point: no area and no perimeter (not 0 / 0).
        {"a point", {0.3, 0.3}, {0.3, 0.3}, 0, 0},
    };
    EllipsePhantom phantom(kPixelFormat8, 100, 100);
    phantom.Fill(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EllipseStatistics out = Compute(phantom, c.first, c.second);
        EXPECT_EQ(out.area, c.area);
        EXPECT_NEAR(out.perimeter, c.perimeter, 1e-6);
        ExpectPixelValuesUndefined(out);
    }
}

TEST(EllipseStatistics, CornersThatAreNotNumbersExamineNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const zolib::Point2 corners[][2] = {
        {{nan, 0.1}, {0.5, 0.5}},
        {{0.1, 0.1}, {0.5, nan}},
        {{-infinity, 0.1}, {0.5, 0.5}},
        {{0.1, 0.1}, {infinity, 0.5}},
        {{0.1, -infinity}, {0.5, infinity}},
    };
    EllipsePhantom phantom(kPixelFormat8, 100, 100);
    phantom.Fill(9);
    for (const auto& box : corners) {
        SCOPED_TRACE(std::to_string(box[0].x) + "," + std::to_string(box[0].y) + " to " + std::to_string(box[1].x) +
                     "," + std::to_string(box[1].y));
        const EllipseStatistics out = Compute(phantom, box[0], box[1]);
        ExpectPixelValuesUndefined(out);
        EXPECT_EQ(out.area, ::kMissingMeasurementValue);
        EXPECT_EQ(out.perimeter, ::kMissingMeasurementValue);
    }
}

TEST(EllipseStatistics, FramesThatCannotBeReadGiveNoPixelValuesButTheArea)
{
    EllipsePhantom phantom(kPixelFormat16, 100, 100);
    phantom.Fill(9);
    const PixelStatisticsFrame good = phantom.Frame();
    std::vector<ellipsestatstest::UnreadableFrame> cases = ellipsestatstest::UnreadableFramesLike(good);
    // The box's rows run to row 49; the bytes end with row 29.
    PixelStatisticsFrame shortBytes = good;
    shortBytes.byteSize = 30 * static_cast<std::uint64_t>(good.rowLength);
    cases.push_back({"bytes ending before the box's last row", shortBytes});
    for (const ellipsestatstest::UnreadableFrame& c : cases) {
        SCOPED_TRACE(c.name);
        const EllipseStatistics out = Compute(c.frame, {0.1, 0.1}, {0.3, 0.5}, 100, 100);
        EXPECT_DOUBLE_EQ(out.area, 200 * std::numbers::pi);
        ExpectPixelValuesUndefined(out);
    }
    // Rows longer than the pixels they hold are walked by the row length.
    EllipsePhantom padded(kPixelFormat16, 100, 100, 6);
    padded.FillWith([](std::int32_t column, std::int32_t row) { return column + 100 * row; });
    const EllipseStatistics out = Compute(padded, {0.1, 0.1}, {0.3, 0.5});
    ExpectPlainValues(out, ComputePlainStatistics(padded, {0.1, 0.1}, {0.3, 0.5}, 100, 100));
}

}
}
