/*
 * Exercises resizing of interleaved 8- and 16-bit images, through one-call functions and through a
 * plan that is built once and then run over a whole target or a region of it. The first tests
 * compare results with values worked out by hand or by formula. The later ones take the tap tables
 * of a built plan, sum them in a slow scalar loop and require the plan's output to equal that
 * exactly. Such a comparison pins the loops but not the choice of taps, which the first tests
 * cover. Many targets are prefilled with a marker, so that samples left unwritten or written by
 * mistake show up.
 */
#include "platform/imaging/ImageResize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// A packed image of one sample type; strides are whole rows.
template <typename Sample>
struct Plane {
    int width;
    int height;
    int channels;
    std::vector<Sample> samples;

    // The sample count is multiplied in int before the cast, so width * height * channels has to
    // stay below 2^31. Tests pass a fill such as 0xEE when they need to tell written samples from
    // untouched ones.
    Plane(int w, int h, int c, Sample fill = 0)
        : width(w), height(h), channels(c), samples(static_cast<std::size_t>(w * h * c), fill)
    {
    }
    // In bytes, not samples: a row of 7 three-channel 16-bit pixels gives 42.
    std::size_t Stride() const { return static_cast<std::size_t>(width * channels) * sizeof(Sample); }
    // Channels of a pixel lie side by side. With width 6 and 3 channels, At(2, 1, 1) is sample (1
    // * 6 + 2) * 3 + 1 = 25. Nothing checks the range, so callers keep x, y and c inside the
    // plane.
    Sample& At(int x, int y, int c = 0) { return samples[static_cast<std::size_t>((y * width + x) * channels + c)]; }
    Sample At(int x, int y, int c = 0) const
    {
        return samples[static_cast<std::size_t>((y * width + x) * channels + c)];
    }
};

// Picks the 8- or 16-bit function from the sample size. The choice must be if constexpr: with a
// plain if, both calls would be compiled for each sample type, and one of them would get pointers
// of the wrong type.
template <typename Sample>
bool Resize(const Plane<Sample>& source, Plane<Sample>& target, double factorX, double factorY, double shiftX,
            double shiftY, ResizeInterpolation interpolation)
{
    // Filled by position: source size, target size, channels, factors, shifts. The brace lists in
    // the tests below depend on the same member order.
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
    // Each sample spells its own position, so 23 is row 2, column 3, and a wrong pick can be read
    // from the failure message.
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
        // Traced for "origin left of and above the target": columns (0.5 + 3) / 2 = 1.75, then
        // 2.25, 2.75 and 3.25, give 1, 2, 2, 3. In "target wider than the source" the first centre
        // is 0.5 - 1 = -0.5, left of the image, and is clamped to column 0.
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
            // The channel offsets keep the value ranges apart: 0 to 35, 100 to 135 and 200 to 235.
            // The fourth wraps modulo 256, 300 becoming 44, and covers 44 to 79. A swapped channel
            // therefore cannot pass unnoticed.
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

// A projection's profile: one row of L samples stretched to P by nearest neighbour. Centres
// (x + 0.5) / (7 / 3) fall on source pixels 0 0 1 1 1 2 2.
TEST(ImageResize, NearestStretchesASingleRow)
{
    Plane<std::uint16_t> row(3, 1, 1);
    // The last sample is the largest a 16-bit type holds, so the test also shows that it comes
    // through unchanged.
    row.samples = {1000, 40000, 65535};
    Plane<std::uint16_t> target(7, 1, 1);
    ASSERT_TRUE(Resize(row, target, 7.0 / 3.0, 1.0, 0.0, 0.0, ResizeInterpolation::Nearest));
    const std::vector<std::uint16_t> expected = {1000, 1000, 40000, 40000, 40000, 65535, 65535};
    EXPECT_EQ(target.samples, expected);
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
                    // The largest values are 12000 here and 120 in the 8-bit plane, so neither
                    // ramp wraps or saturates.
                    source.At(x, y) = static_cast<std::uint16_t>(1000 * x + 500 * y);
                    source8.At(x, y) = static_cast<std::uint8_t>(10 * x + 5 * y);
                }
            // Truncates for factor 1.5: 13.5 becomes 13, and the target ends before the source's
            // right and bottom borders.
            const int size = static_cast<int>(9 * factor);
            Plane<std::uint16_t> target(size, size, 1);
            Plane<std::uint8_t> target8(size, size, 1);
            ASSERT_TRUE(Resize(source, target, factor, factor, 0.0, 0.0, c.interpolation));
            ASSERT_TRUE(Resize(source8, target8, factor, factor, 0.0, 0.0, c.interpolation));
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    // Target centre expressed as a source pixel index, where 0 is the centre of
                    // the first pixel. For factor 2 and x = 1 this is 1.5 / 2 - 0.5 = 0.25, so the
                    // 16-bit ramp contributes 250 horizontally.
                    const double u = (x + 0.5) / factor - 0.5;
                    const double v = (y + 0.5) / factor - 0.5;
                    // Pixel centres run from 0 to 8. Outside this range, narrowed by the margin,
                    // some taps are clamped to the border and the result bends away from the ramp.
                    if (u < c.margin || v < c.margin || u > 8 - c.margin || v > 8 - c.margin)
                        continue;
                    // Rounding to an integer accounts for up to 0.5; the remaining 0.01 allows for
                    // float error in the weights and sums.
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
    // A fixed seed gives the same noise on every run. The arithmetic is unsigned, so it wraps in a
    // defined way, and the upper 16 bits are taken because the low bits of such a generator repeat
    // after short periods.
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
    // The largest sample is 2 * 50 + 23 * 3 = 169, so nothing wraps. The slope differs by channel,
    // which makes mixed-up channels visible.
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
                // Adding 2 before the division rounds to nearest with halves going up. The first
                // block of channel 0 holds 0, 1, 6 and 7: the sum 14 has mean 3.5, and (14 + 2) /
                // 4 gives 4.
                EXPECT_EQ(half.At(x, y, k), (sum + 2) / 4) << x << "," << y << " channel " << k;
            }

    // A third across 6 columns of one row: 3-pixel blocks; two thirds: 1.5-pixel blocks.
    Plane<std::uint16_t> row(6, 1, 1);
    const std::uint16_t values[] = {0, 300, 600, 900, 1200, 1500};
    for (int x = 0; x < 6; ++x)
        row.At(x, 0) = values[x];
    Plane<std::uint16_t> third(2, 1, 1);
    ASSERT_TRUE(Resize(row, third, 1.0 / 3.0, 1.0, 0.0, 0.0, ResizeInterpolation::Supersample));
    // (0 + 300 + 600) / 3 = 300, and for the second block (900 + 1200 + 1500) / 3 = 1200.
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
    // At factor 4, target column 7 lies at source position 7.5 / 4 - 0.5 = 1.375. Of its four
    // taps, pixels 0 to 3, only pixel 3 is bright. It is 1.625 away, where the weight is negative,
    // so the raw sum falls below 0. Column 16, at 3.625, mirrors this: its dark pixel 2 has a
    // negative weight and the sum exceeds 255.
    ASSERT_TRUE(Resize(source, target, 4.0, 1.0, 0.0, 0.0, ResizeInterpolation::Cubic));
    // Before the edge the kernel's negative lobe would go below 0, after it above 255.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(target.At(x, 0), 0) << x;
    for (int x = 16; x < 24; ++x)
        EXPECT_EQ(target.At(x, 0), 255) << x;
    // A value that wrapped instead of saturating would break the rising order, for example by
    // jumping to a high number just before the edge. This also covers columns 8 to 15, for which
    // no exact value is given.
    for (int x = 1; x < 24; ++x)
        EXPECT_LE(target.At(x - 1, 0), target.At(x, 0) + 0) << "monotonic up to saturation at " << x;
}

// Each case breaks one condition of an otherwise valid request. The call has to return false
// before writing anything.
TEST(ImageResize, UnusableRequestsLeaveTheTargetUntouched)
{
    const Plane<std::uint8_t> source(4, 4, 1, 9);
    struct Case {
        const char* name;
        ResizeGeometry geometry;
        // Follows the channel count, 8 bytes for two channels of 4 pixels, so that a case is
        // refused for the reason in its name and not for a short stride.
        std::size_t sourceStride;
    };
    // Every ordered comparison with NaN is false, so a check of the form factor <= 0 would let it
    // pass. The case demands a check that rejects NaN as well.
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
        // Four rows of 16 bytes, of which an accepted request would fill 4 per row. The whole
        // buffer is compared, so writes between the rows are noticed too.
        std::vector<std::uint8_t> target(64, 0xEE);
        EXPECT_FALSE(ResizeImage8(c.geometry, source.samples.data(), c.sourceStride, target.data(), 16,
                                  ResizeInterpolation::Linear))
            << c.name;
        EXPECT_EQ(target, std::vector<std::uint8_t>(64, 0xEE)) << c.name;
    }
    std::vector<std::uint16_t> target(16);
    // The geometry and strides are valid for 16-bit samples, 4 * 2 = 8 bytes a row, which leaves
    // the null source as the only reason to refuse.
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
        // The first centre is 0.5 / 1e-9 = 5e8, far beyond the three source columns, so the
        // position must be limited before it is used as an index.
        ASSERT_TRUE(Resize(source, tiny, 1e-9, 1e-9, 0.0, 0.0, mode));
        Plane<std::uint8_t> huge(2, 2, 1);
        // Here (0.5 + 5e12) / 1e12 is about 5, still past the last source pixel at index 2,
        // although factor and shift are both enormous.
        ASSERT_TRUE(Resize(source, huge, 1e12, 1e12, -5e12, -5e12, mode));
        for (const std::uint8_t s : huge.samples)
            EXPECT_LE(s, 80);
    }
}

}

namespace {

// The plain form of a separable resize from a plan's taps: every sum from 0 in tap order, rows
// first, then columns, each result rounded and saturated. The plan's loops must give exactly this.
template <typename Sample, typename Read>
std::vector<Sample> ReferenceResize(const ResizePlan& plan, ResizeInterpolation interpolation, const Read& read)
{
    const ResizeGeometry& g = plan.Geometry();
    const ResizePlan::Axis& columns = plan.Columns();
    const ResizePlan::Axis& rows = plan.Rows();
    std::vector<Sample> out(static_cast<std::size_t>(g.targetWidth * g.targetHeight * g.channels));
    // The index and weight tables hold the first tap of all targets, then the second tap of all
    // targets, and so on. With 10 targets, tap 2 of target 3 is entry 2 * 10 + 3 = 23.
    const auto tap = [](const ResizePlan::Axis& axis, int k, int t) {
        return static_cast<std::size_t>(k) * static_cast<std::size_t>(axis.targets) + static_cast<std::size_t>(t);
    };
    for (int y = 0; y < g.targetHeight; ++y)
        for (int x = 0; x < g.targetWidth; ++x)
            for (int c = 0; c < g.channels; ++c) {
                float value = 0.0f;
                if (interpolation == ResizeInterpolation::Nearest) {
                    // Nearest uses tap 0 alone and reads no weight. A float holds every 16-bit
                    // integer exactly, so the rounding below returns the sample unchanged.
                    value = static_cast<float>(read(columns.index[tap(columns, 0, x)], rows.index[tap(rows, 0, y)], c));
                } else {
                    // For each column tap, the row taps are summed first and the result is then
                    // weighted horizontally. Float addition is not associative, so swapping the
                    // loops or merging the weights could change the last bit and break the exact
                    // comparison with the plan.
                    for (int kx = 0; kx < columns.count[static_cast<std::size_t>(x)]; ++kx) {
                        float combined = 0.0f;
                        for (int ky = 0; ky < rows.count[static_cast<std::size_t>(y)]; ++ky)
                            combined += rows.weight[tap(rows, ky, y)] *
                                        static_cast<float>(read(columns.index[tap(columns, kx, x)],
                                                                rows.index[tap(rows, ky, y)], c));
                        value += columns.weight[tap(columns, kx, x)] * combined;
                    }
                }
                constexpr float kMaximum = static_cast<float>(std::numeric_limits<Sample>::max());
                Sample result = 0;
                // The limit is tested before the cast, because converting a float outside the
                // integer's range is undefined. Zero and negative sums keep the initial 0. In
                // between, adding 0.5 and truncating rounds: 99.5 becomes 100.
                if (value >= kMaximum)
                    result = std::numeric_limits<Sample>::max();
                else if (value > 0.0f)
                    result = static_cast<Sample>(value + 0.5f);
                out[static_cast<std::size_t>((y * g.targetWidth + x) * g.channels + c)] = result;
            }
    return out;
}

struct PlanCase {
    ResizeGeometry geometry;
    ResizeInterpolation interpolation;
};

// Requests of every mode and channel count, enlarging, shrinking, shifted and at the borders.
std::vector<PlanCase> PlanCases()
{
    // All cases come from one running sequence. An added, removed or reordered draw changes every
    // case after it, and so does a changed condition that skips a draw.
    std::vector<PlanCase> cases;
    std::uint32_t state = 99;
    // Drops the low 8 bits, which repeat quickly in this generator. next(40) returns 0 to 39, so
    // the sizes below start from 1 and single-pixel sides can occur.
    const auto next = [&state](std::uint32_t range) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % range;
    };
    const int channels[] = {1, 1, 3, 4};
    for (int i = 0; i < 48; ++i) {
        ResizeGeometry g;
        g.sourceWidth = 1 + static_cast<int>(next(40));
        g.sourceHeight = 1 + static_cast<int>(next(40));
        g.targetWidth = 1 + static_cast<int>(next(70));
        g.targetHeight = 1 + static_cast<int>(next(70));
        // The mode below uses the same i % 4, so channel count and mode are tied: modes 0 and 1
        // run with one channel, 2 with three and 3 with four, twelve cases each.
        g.channels = channels[i % 4];
        // From 0.1 to 4.099, so both shrinking and enlarging occur. Every third case uses this
        // factor for both axes.
        g.factorX = 0.1 + static_cast<double>(next(4000)) / 1000.0;
        g.factorY = i % 3 == 0 ? g.factorX : 0.1 + static_cast<double>(next(4000)) / 1000.0;
        // Between 0 and -59.99, never positive. A large negative shift can move the target past
        // the right end of a small source, where the border pixels repeat.
        g.shiftX = i % 5 == 0 ? 0.0 : -static_cast<double>(next(6000)) / 100.0;
        g.shiftY = i % 7 == 0 ? 0.0 : -static_cast<double>(next(6000)) / 100.0;
        cases.push_back({g, static_cast<ResizeInterpolation>(i % 4)});
    }
    return cases;
}

// Labels a failing case. std::to_string prints six decimals, which is enough to rebuild a
// generated case, whose factors have three and shifts two.
std::string Describe(const PlanCase& c)
{
    const ResizeGeometry& g = c.geometry;
    return std::to_string(g.sourceWidth) + "x" + std::to_string(g.sourceHeight) + " to " +
           std::to_string(g.targetWidth) + "x" + std::to_string(g.targetHeight) + " channels " +
           std::to_string(g.channels) + " factors " + std::to_string(g.factorX) + "," + std::to_string(g.factorY) +
           " shifts " + std::to_string(g.shiftX) + "," + std::to_string(g.shiftY) + " mode " +
           std::to_string(static_cast<int>(c.interpolation));
}

// The seed is passed by value, so equal arguments give equal planes. The cast keeps the low 8 or
// 16 bits of the shifted state.
template <typename Sample>
Plane<Sample> NoisePlane(int width, int height, int channels, std::uint32_t seed)
{
    Plane<Sample> plane(width, height, channels);
    for (Sample& s : plane.samples) {
        seed = seed * 1103515245u + 12345u;
        s = static_cast<Sample>(seed >> 9);
    }
    return plane;
}

}

// The plan's loops (vectorised, per processor) give the plain sums of its taps, sample for sample,
// for 8- and 16-bit samples, whole targets and parts of them.
TEST(ResizePlan, RunsGiveThePlainSumsOfTheTaps)
{
    for (const PlanCase& c : PlanCases()) {
        SCOPED_TRACE(Describe(c));
        const ResizeGeometry& g = c.geometry;
        ResizePlan plan;
        // The reference below reads its taps from this same plan, so wrong taps would appear on
        // both sides. What is tested is how the loops use them.
        ASSERT_TRUE(plan.Build(g, c.interpolation));
        const auto source8 = NoisePlane<std::uint8_t>(g.sourceWidth, g.sourceHeight, g.channels, 5);
        const auto source16 = NoisePlane<std::uint16_t>(g.sourceWidth, g.sourceHeight, g.channels, 6);
        const auto expected8 = ReferenceResize<std::uint8_t>(
            plan, c.interpolation, [&](int x, int y, int k) { return source8.At(x, y, k); });
        const auto expected16 = ReferenceResize<std::uint16_t>(
            plan, c.interpolation, [&](int x, int y, int k) { return source16.At(x, y, k); });

        Plane<std::uint8_t> whole8(g.targetWidth, g.targetHeight, g.channels, 0xEE);
        // Goes through the one-call function instead of the plan, so it also shows that both entry
        // points choose the same taps.
        ASSERT_TRUE(Resize(source8, whole8, g.factorX, g.factorY, g.shiftX, g.shiftY, c.interpolation));
        EXPECT_EQ(whole8.samples, expected8);
        Plane<std::uint16_t> whole16(g.targetWidth, g.targetHeight, g.channels, 0xEEEE);
        ASSERT_TRUE(Resize(source16, whole16, g.factorX, g.factorY, g.shiftX, g.shiftY, c.interpolation));
        EXPECT_EQ(whole16.samples, expected16);

        // Four quarters run one by one make the same target.
        Plane<std::uint16_t> parts(g.targetWidth, g.targetHeight, g.channels, 0xEEEE);
        // Region ends are exclusive. A target one pixel wide gives midX = 0, and one of fewer than
        // three rows gives midY = 0, so some regions are empty and must write nothing. The last
        // region ends 5 beyond the target both ways, which Run has to cut off.
        const int midX = g.targetWidth / 2, midY = g.targetHeight / 3;
        for (const ResizeRegion region : {ResizeRegion{0, midX, 0, midY}, ResizeRegion{midX, g.targetWidth, 0, midY},
                                          ResizeRegion{0, midX, midY, g.targetHeight},
                                          ResizeRegion{midX, g.targetWidth + 5, midY, g.targetHeight + 5}})
            plan.Run(source16.samples.data(), source16.Stride(), parts.samples.data(), parts.Stride(), region);
        EXPECT_EQ(parts.samples, expected16);
    }
}

// Reading 16-bit samples through a table gives what mapping the whole source and resizing the
// mapped 8-bit samples gives.
TEST(ResizePlan, MappedRunEqualsMappingFirst)
{
    std::vector<std::uint8_t> table(65536);
    // A clamped ramp: 30000 and below give 0, 32000 gives 50, and 40200 and above give 255. The
    // 65536 entries cover every 16-bit sample, so the lookup needs no range check.
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint8_t>(std::clamp((static_cast<int>(i) - 30000) / 40, 0, 255));
    for (const PlanCase& c : PlanCases()) {
        if (c.geometry.channels != 1)
            continue;
        SCOPED_TRACE(Describe(c));
        const ResizeGeometry& g = c.geometry;
        auto source = NoisePlane<std::uint16_t>(g.sourceWidth, g.sourceHeight, 1, 11);
        // Limits the noise to 28000 to 41999, which reaches the ramp and both of its flat ends.
        for (std::uint16_t& s : source.samples)
            s = static_cast<std::uint16_t>(28000 + s % 14000);
        Plane<std::uint8_t> mapped(g.sourceWidth, g.sourceHeight, 1);
        for (std::size_t i = 0; i < mapped.samples.size(); ++i)
            mapped.samples[i] = table[source.samples[i]];
        Plane<std::uint8_t> expected(g.targetWidth, g.targetHeight, 1);
        ASSERT_TRUE(Resize(mapped, expected, g.factorX, g.factorY, g.shiftX, g.shiftY, c.interpolation));

        ResizePlan plan;
        ASSERT_TRUE(plan.Build(g, c.interpolation));
        Plane<std::uint8_t> target(g.targetWidth, g.targetHeight, 1, 0xEE);
        // Each sample has to go through the table before it is weighted. Averaging 28000 and 32000
        // first gives 30000, which maps to 0, while mapping first gives 0 and 50 with a mean of
        // 25.
        plan.RunMapped(source.samples.data(), source.Stride(), table.data(), target.samples.data(), target.Stride(),
                       ResizeRegion{0, g.targetWidth, 0, g.targetHeight});
        EXPECT_EQ(target.samples, expected.samples);
    }
}

// A request shifted by whole target pixels reads, at each moved column and row, what the earlier
// one read there; a changed factor does not.
TEST(ResizePlan, ShiftedRequestsMatchColumnsAndRows)
{
    ResizePlan before;
    ASSERT_TRUE(before.Build({512, 512, 780, 600, 1, 1.5234375, 1.5234375, -20.0, -10.0}, ResizeInterpolation::Linear));
    ResizePlan after;
    ASSERT_TRUE(after.Build({512, 512, 780, 600, 1, 1.5234375, 1.5234375, -70.0, -10.0}, ResizeInterpolation::Linear));
    // The shifts differ by 50 whole pixels, so x + 0.5 + 70 and (x + 50) + 0.5 + 20 are the same
    // number and the centres agree to the last bit. Column 729 pairs with 779, the last one of the
    // earlier target.
    for (int x = 0; x < 730; ++x)
        EXPECT_TRUE(after.SameColumn(x, before, x + 50)) << x;
    for (int y = 0; y < 600; ++y)
        EXPECT_TRUE(after.SameRow(y, before, y)) << y;
    EXPECT_FALSE(after.SameColumn(730, before, 780)); // beyond the earlier target
    // Same column number but different centres: 170.5 / 1.5234375 is about 111.9, against 79.1
    // before.
    EXPECT_FALSE(after.SameColumn(100, before, 100));

    ResizePlan zoomed;
    ASSERT_TRUE(zoomed.Build({512, 512, 780, 600, 1, 1.6, 1.6, -20.0, -10.0}, ResizeInterpolation::Linear));
    int same = 0;
    for (int x = 1; x < 780; ++x)
        same += zoomed.SameColumn(x, before, x) ? 1 : 0;
    // Column 100 now has its centre at 120.5 / 1.6, about 75.3, instead of 79.1. The bound leaves
    // room for a few columns that happen to coincide.
    EXPECT_LT(same, 20);
}

namespace {

// Every sample of a nearest resize is the source sample under its centre: whole and in a part
// (which computes its own samples only, the first of its rows included), in 8 and 16 bits, and
// through a table for one channel.
void ExpectTheSampleUnderEachCentre(const ResizePlan& plan, const ResizeRegion& part)
{
    const ResizeGeometry& g = plan.Geometry();
    std::vector<std::uint8_t> table(65536);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint8_t>((i * 7) >> 4);
    const auto source8 = NoisePlane<std::uint8_t>(g.sourceWidth, g.sourceHeight, g.channels, 21);
    const auto source16 = NoisePlane<std::uint16_t>(g.sourceWidth, g.sourceHeight, g.channels, 22);
    const auto expected8 = ReferenceResize<std::uint8_t>(plan, ResizeInterpolation::Nearest,
                                                         [&](int x, int y, int k) { return source8.At(x, y, k); });
    const auto expected16 = ReferenceResize<std::uint16_t>(
        plan, ResizeInterpolation::Nearest, [&](int x, int y, int k) { return source16.At(x, y, k); });

    Plane<std::uint8_t> whole8(g.targetWidth, g.targetHeight, g.channels, 0xEE);
    plan.Run(source8.samples.data(), source8.Stride(), whole8.samples.data(), whole8.Stride(),
             ResizeRegion{0, g.targetWidth, 0, g.targetHeight});
    EXPECT_EQ(whole8.samples, expected8);
    Plane<std::uint16_t> whole16(g.targetWidth, g.targetHeight, g.channels, 0xEEEE);
    plan.Run(source16.samples.data(), source16.Stride(), whole16.samples.data(), whole16.Stride(),
             ResizeRegion{0, g.targetWidth, 0, g.targetHeight});
    EXPECT_EQ(whole16.samples, expected16);

    const auto inside = [&](int x, int y) {
        return x >= part.firstColumn && x < part.endColumn && y >= part.firstRow && y < part.endRow;
    };
    // A region is given in target coordinates and the buffer is the full target, so everything
    // outside the part must still hold the marker afterwards.
    Plane<std::uint16_t> part16(g.targetWidth, g.targetHeight, g.channels, 0xEEEE);
    plan.Run(source16.samples.data(), source16.Stride(), part16.samples.data(), part16.Stride(), part);
    for (int y = 0; y < g.targetHeight; ++y)
        for (int x = 0; x < g.targetWidth; ++x)
            for (int k = 0; k < g.channels; ++k) {
                const std::uint16_t want =
                    inside(x, y) ? expected16[static_cast<std::size_t>((y * g.targetWidth + x) * g.channels + k)]
                                 : std::uint16_t{0xEEEE};
                // A fatal failure here returns from this helper only; the calling test goes on
                // with its next case.
                ASSERT_EQ(part16.At(x, y, k), want) << x << ", " << y << ", " << k;
            }

    if (g.channels != 1)
        return;
    Plane<std::uint8_t> mapped(g.targetWidth, g.targetHeight, 1, 0xEE);
    plan.RunMapped(source16.samples.data(), source16.Stride(), table.data(), mapped.samples.data(), mapped.Stride(),
                   part);
    for (int y = 0; y < g.targetHeight; ++y)
        for (int x = 0; x < g.targetWidth; ++x) {
            // Nearest reads a single source sample, so looking up the expected 16-bit result is
            // the same as mapping the source first. This would not hold for the averaging modes.
            const std::uint8_t want =
                inside(x, y) ? table[expected16[static_cast<std::size_t>(y * g.targetWidth + x)]] : std::uint8_t{0xEE};
            ASSERT_EQ(mapped.At(x, y), want) << x << ", " << y;
        }
}

struct NearestCase {
    ResizeGeometry geometry;
    // Listed as first column, end column, first row, end row, with the ends exclusive.
    ResizeRegion part;
};

}

// Nearest enlargements read one source row for several target rows, and a zoomed view's frame
// is mostly made of them: by whole and fractional factors, shifted, in 8 and 16 bits, through a
// table, whole and in parts whose first row repeats the row above it, every sample is the
// source sample under its centre.
TEST(ResizePlan, NearestEnlargementsGiveTheSampleUnderEachCentre)
{
    // In the first case the part starts at row 1, whose centre 1.5 / 2 = 0.75 reads source row 0,
    // just as row 0 does. Row 0 is outside the part and holds only the marker, so row 1 must be
    // computed and not copied from above. The sixth case asks for such a repeated row alone.
    const NearestCase cases[] = {
        {{512, 4, 1024, 8, 1, 2.0, 2.0, 0.0, 0.0}, {0, 1024, 1, 8}},
        {{7, 5, 21, 15, 1, 3.0, 3.0, 0.0, 0.0}, {2, 19, 4, 14}},
        {{9, 6, 40, 30, 3, 4.0, 4.0, -3.0, -5.0}, {1, 39, 2, 29}},
        {{11, 13, 33, 40, 4, 2.5, 2.5, -1.0, -2.0}, {0, 33, 7, 40}},
        {{5, 3, 17, 13, 1, 3.4, 4.4, 0.0, 0.0}, {3, 5, 0, 13}},
        {{6, 9, 14, 19, 1, 2.0, 2.0, -4.0, -6.0}, {0, 14, 1, 2}},
        {{40, 30, 20, 50, 1, 0.5, 1.7, 0.0, -3.0}, {0, 20, 11, 50}},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(Describe(PlanCase{c.geometry, ResizeInterpolation::Nearest}));
        ResizePlan plan;
        ASSERT_TRUE(plan.Build(c.geometry, ResizeInterpolation::Nearest));
        ExpectTheSampleUnderEachCentre(plan, c.part);
    }
}

// Near a factor of 1, as a slice fitted to a view a little smaller or larger than it, a row is
// copied in runs of consecutive source columns: a run that starts or ends inside a part, a column
// read twice or skipped between runs, the border columns that the clamp repeats, odd widths and
// single-pixel sides all give the source sample under each centre.
TEST(ResizePlan, NearestNearUnitFactorsGiveTheSampleUnderEachCentre)
{
    // The fourth case has 104 columns for 100 source columns, so 100 to 103 repeat column 99, and
    // its part starts at 98, inside the run before them. In the fifth, a shift of 2 makes columns
    // 0, 1 and 2 all read source column 0.
    const NearestCase cases[] = {
        {{512, 6, 508, 6, 1, 508.0 / 512.0, 508.0 / 512.0, 0.0, 0.0}, {3, 400, 1, 6}},
        {{37, 5, 35, 5, 1, 35.0 / 37.0, 35.0 / 37.0, -2.5, 0.0}, {17, 34, 0, 4}},
        {{64, 3, 70, 4, 1, 70.0 / 64.0, 70.0 / 64.0, 0.0, 0.0}, {10, 12, 0, 4}},
        {{100, 2, 104, 2, 1, 1.0, 1.0, 0.0, 0.0}, {98, 104, 0, 2}},
        {{100, 2, 104, 2, 1, 1.0, 1.0, 2.0, 0.0}, {0, 5, 1, 2}},
        {{1, 7, 1, 9, 1, 1.0, 9.0 / 7.0, 0.0, 0.0}, {0, 1, 2, 9}},
        {{1, 1, 1, 1, 1, 1.0, 1.0, 0.0, 0.0}, {0, 1, 0, 1}},
        {{9, 1, 9, 1, 1, 1.0, 1.0, -0.25, 0.0}, {4, 9, 0, 1}},
        {{40, 4, 38, 4, 3, 0.95, 0.95, 0.0, -0.5}, {5, 37, 1, 4}},
        {{40, 3, 42, 3, 4, 1.05, 1.0, -0.7, 0.0}, {0, 42, 0, 3}},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(Describe(PlanCase{c.geometry, ResizeInterpolation::Nearest}));
        ResizePlan plan;
        ASSERT_TRUE(plan.Build(c.geometry, ResizeInterpolation::Nearest));
        // Without runs the samples could still be right by another route, and the copying this
        // test is meant for would go unchecked.
        EXPECT_FALSE(plan.ColumnRuns().empty());
        ExpectTheSampleUnderEachCentre(plan, c.part);
    }
}
