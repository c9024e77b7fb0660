#include "platform/imaging/ImageResize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A packed image of one sample type; strides are whole rows.
template <typename Sample>
struct Plane {
    int width;
    int height;
    int channels;
    std::vector<Sample> samples;

    Plane(int w, int h, int c, Sample fill = 0)
        : width(w), height(h), channels(c), samples(static_cast<std::size_t>(w * h * c), fill)
    {
    }
    std::size_t Stride() const { return static_cast<std::size_t>(width * channels) * sizeof(Sample); }
    Sample& At(int x, int y, int c = 0) { return samples[static_cast<std::size_t>((y * width + x) * channels + c)]; }
    Sample At(int x, int y, int c = 0) const
    {
        return samples[static_cast<std::size_t>((y * width + x) * channels + c)];
    }
};

template <typename Sample>
bool Resize(const Plane<Sample>& source, Plane<Sample>& target, double factorX, double factorY, double shiftX,
            double shiftY, ResizeInterpolation interpolation)
{
    const ResizeGeometry geometry{source.width, source.height, target.width, target.height, source.channels,
                                  factorX,      factorY,       shiftX,       shiftY};
    if constexpr (sizeof(Sample) == 1)
        return ResizeImage8(geometry, source.samples.data(), source.Stride(), target.samples.data(), target.Stride(),
                            interpolation);
    else
        return ResizeImage16(geometry, source.samples.data(), source.Stride(), target.samples.data(),
                             target.Stride(), interpolation);
}

// Nearest neighbour takes the source pixel under each target centre (x + 0.5 - shift) / factor.
TEST(ImageResize, NearestTakesThePixelUnderEachTargetCentre)
{
    Plane<std::uint8_t> source(6, 4, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            source.At(x, y) = static_cast<std::uint8_t>(10 * y + x);
    struct Case {
        const char* name;
        int width;
        int height;
        double factorX;
        double factorY;
        double shiftX;
        double shiftY;
        std::vector<int> columns; // source column of each target column
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"enlarged twice", 12, 8, 2.0, 2.0, 0.0, 0.0, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}, {0, 0, 1, 1, 2, 2, 3, 3}},
        {"halved", 3, 2, 0.5, 0.5, 0.0, 0.0, {1, 3, 5}, {1, 3}},
        {"origin left of and above the target", 4, 3, 2.0, 2.0, -3.0, -1.0, {1, 2, 2, 3}, {0, 1, 1}},
        {"target wider than the source", 5, 1, 1.0, 1.0, 1.0, 0.0, {0, 0, 1, 2, 3}, {0}},
        {"different factors", 3, 8, 0.5, 2.0, 0.0, 0.0, {1, 3, 5}, {0, 0, 1, 1, 2, 2, 3, 3}},
    };
    for (const Case& c : cases) {
        for (const int channels : {1, 3, 4}) {
            Plane<std::uint8_t> wide(6, 4, channels);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 6; ++x)
                    for (int k = 0; k < channels; ++k)
                        wide.At(x, y, k) = static_cast<std::uint8_t>(source.At(x, y) + 100 * k);
            Plane<std::uint8_t> target(c.width, c.height, channels, 0xEE);
            ASSERT_TRUE(Resize(wide, target, c.factorX, c.factorY, c.shiftX, c.shiftY, ResizeInterpolation::Nearest));
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    for (int k = 0; k < channels; ++k)
                        ASSERT_EQ(target.At(x, y, k), wide.At(c.columns[std::size_t(x)], c.rows[std::size_t(y)], k))
                            << c.name << " channels " << channels << " at " << x << "," << y;
        }
    }
}

// Linear and cubic interpolation reproduce a ramp wherever all their taps lie inside the image.
TEST(ImageResize, LinearAndCubicFollowRampsInside)
{
    struct Case {
        ResizeInterpolation interpolation;
        int margin; // source pixels each side whose neighbourhood reaches past the border
    };
    const Case cases[] = {{ResizeInterpolation::Linear, 0}, {ResizeInterpolation::Cubic, 1}};
    for (const Case& c : cases) {
        for (const double factor : {2.0, 4.0, 1.5}) {
            Plane<std::uint16_t> source(9, 9, 1);
            Plane<std::uint8_t> source8(9, 9, 1);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 9; ++x) {
                    source.At(x, y) = static_cast<std::uint16_t>(1000 * x + 500 * y);
                    source8.At(x, y) = static_cast<std::uint8_t>(10 * x + 5 * y);
                }
            const int size = static_cast<int>(9 * factor);
            Plane<std::uint16_t> target(size, size, 1);
            Plane<std::uint8_t> target8(size, size, 1);
            ASSERT_TRUE(Resize(source, target, factor, factor, 0.0, 0.0, c.interpolation));
            ASSERT_TRUE(Resize(source8, target8, factor, factor, 0.0, 0.0, c.interpolation));
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const double u = (x + 0.5) / factor - 0.5;
                    const double v = (y + 0.5) / factor - 0.5;
                    if (u < c.margin || v < c.margin || u > 8 - c.margin || v > 8 - c.margin)
                        continue;
                    EXPECT_NEAR(target.At(x, y), 1000 * u + 500 * v, 0.51) << factor << " at " << x << "," << y;
                    EXPECT_NEAR(target8.At(x, y), 10 * u + 5 * v, 0.51) << factor << " at " << x << "," << y;
                }
        }
    }
}

// At unit factor and no shift every mode gives the image back, the interpolating ones included.
TEST(ImageResize, UnitFactorGivesTheImageBack)
{
    Plane<std::uint16_t> source(7, 5, 3);
    std::uint32_t state = 12345;
    for (std::uint16_t& s : source.samples) {
        state = state * 1103515245u + 12345u;
        s = static_cast<std::uint16_t>(state >> 16);
    }
    for (const ResizeInterpolation mode : {ResizeInterpolation::Nearest, ResizeInterpolation::Linear,
                                           ResizeInterpolation::Cubic, ResizeInterpolation::Supersample}) {
        Plane<std::uint16_t> target(7, 5, 3);
        ASSERT_TRUE(Resize(source, target, 1.0, 1.0, 0.0, 0.0, mode));
        EXPECT_EQ(target.samples, source.samples) << static_cast<int>(mode);
    }
}

// Area averaging makes each target pixel the mean of the block it covers, partial pixels weighted.
TEST(ImageResize, SupersamplingAveragesBlocks)
{
    Plane<std::uint8_t> source(6, 4, 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            for (int k = 0; k < 3; ++k)
                source.At(x, y, k) = static_cast<std::uint8_t>(k * 50 + (x + 6 * y) * (k + 1));
    // Halving: 2 x 2 blocks.
    Plane<std::uint8_t> half(3, 2, 3);
    ASSERT_TRUE(Resize(source, half, 0.5, 0.5, 0.0, 0.0, ResizeInterpolation::Supersample));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            for (int k = 0; k < 3; ++k) {
                const int sum = source.At(2 * x, 2 * y, k) + source.At(2 * x + 1, 2 * y, k) +
                                source.At(2 * x, 2 * y + 1, k) + source.At(2 * x + 1, 2 * y + 1, k);
                EXPECT_EQ(half.At(x, y, k), (sum + 2) / 4) << x << "," << y << " channel " << k;
            }

    // A third across 6 columns of one row: 3-pixel blocks; two thirds: 1.5-pixel blocks.
    Plane<std::uint16_t> row(6, 1, 1);
    const std::uint16_t values[] = {0, 300, 600, 900, 1200, 1500};
    for (int x = 0; x < 6; ++x)
        row.At(x, 0) = values[x];
    Plane<std::uint16_t> third(2, 1, 1);
    ASSERT_TRUE(Resize(row, third, 1.0 / 3.0, 1.0, 0.0, 0.0, ResizeInterpolation::Supersample));
    EXPECT_EQ(third.At(0, 0), 300);
    EXPECT_EQ(third.At(1, 0), 1200);
    Plane<std::uint16_t> twoThirds(4, 1, 1);
    ASSERT_TRUE(Resize(row, twoThirds, 2.0 / 3.0, 1.0, 0.0, 0.0, ResizeInterpolation::Supersample));
    // [0, 1.5): (0 + 150) / 1.5 = 100; [1.5, 3): (150 + 600) / 1.5 = 500; and so on.
    const std::uint16_t expected[] = {100, 500, 1000, 1400};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(twoThirds.At(x, 0), expected[x]) << x;
}

// Cubic interpolation overshoots next to an edge; the overshoot saturates instead of wrapping.
TEST(ImageResize, CubicOvershootSaturates)
{
    Plane<std::uint8_t> source(6, 1, 1);
    const std::uint8_t step[] = {0, 0, 0, 255, 255, 255};
    for (int x = 0; x < 6; ++x)
        source.At(x, 0) = step[x];
    Plane<std::uint8_t> target(24, 1, 1);
    ASSERT_TRUE(Resize(source, target, 4.0, 1.0, 0.0, 0.0, ResizeInterpolation::Cubic));
    // Before the edge the kernel's negative lobe would go below 0, after it above 255.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(target.At(x, 0), 0) << x;
    for (int x = 16; x < 24; ++x)
        EXPECT_EQ(target.At(x, 0), 255) << x;
    for (int x = 1; x < 24; ++x)
        EXPECT_LE(target.At(x - 1, 0), target.At(x, 0) + 0) << "monotonic up to saturation at " << x;
}

TEST(ImageResize, UnusableRequestsLeaveTheTargetUntouched)
{
    const Plane<std::uint8_t> source(4, 4, 1, 9);
    struct Case {
        const char* name;
        ResizeGeometry geometry;
        std::size_t sourceStride;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"two channels", {4, 4, 4, 4, 2, 1.0, 1.0, 0.0, 0.0}, 8},
        {"empty source", {0, 4, 4, 4, 1, 1.0, 1.0, 0.0, 0.0}, 4},
        {"empty target", {4, 4, 4, 0, 1, 1.0, 1.0, 0.0, 0.0}, 4},
        {"zero factor", {4, 4, 4, 4, 1, 0.0, 1.0, 0.0, 0.0}, 4},
        {"negative factor", {4, 4, 4, 4, 1, 1.0, -2.0, 0.0, 0.0}, 4},
        {"factor not a number", {4, 4, 4, 4, 1, nan, 1.0, 0.0, 0.0}, 4},
        {"infinite shift", {4, 4, 4, 4, 1, 1.0, 1.0, HUGE_VAL, 0.0}, 4},
        {"stride shorter than a row", {4, 4, 4, 4, 1, 1.0, 1.0, 0.0, 0.0}, 3},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> target(64, 0xEE);
        EXPECT_FALSE(ResizeImage8(c.geometry, source.samples.data(), c.sourceStride, target.data(), 16,
                                  ResizeInterpolation::Linear))
            << c.name;
        EXPECT_EQ(target, std::vector<std::uint8_t>(64, 0xEE)) << c.name;
    }
    std::vector<std::uint16_t> target(16);
    EXPECT_FALSE(ResizeImage16({4, 4, 4, 4, 1, 1.0, 1.0, 0.0, 0.0}, nullptr, 8, target.data(), 8,
                               ResizeInterpolation::Nearest));
}

// Extreme factors stay defined: everything maps onto border pixels or single source pixels.
TEST(ImageResize, ExtremeFactorsStayInsideTheSource)
{
    Plane<std::uint8_t> source(3, 3, 1);
    for (int i = 0; i < 9; ++i)
        source.samples[std::size_t(i)] = static_cast<std::uint8_t>(i * 10);
    for (const ResizeInterpolation mode : {ResizeInterpolation::Nearest, ResizeInterpolation::Linear,
                                           ResizeInterpolation::Cubic, ResizeInterpolation::Supersample}) {
        Plane<std::uint8_t> tiny(2, 2, 1);
        ASSERT_TRUE(Resize(source, tiny, 1e-9, 1e-9, 0.0, 0.0, mode));
        Plane<std::uint8_t> huge(2, 2, 1);
        ASSERT_TRUE(Resize(source, huge, 1e12, 1e12, -5e12, -5e12, mode));
        for (const std::uint8_t s : huge.samples)
            EXPECT_LE(s, 80);
    }
}

}
