// The rays through a slice stack built by hand: sums that pass the 32-bit range are stored at
// 2^31 - 1, and rays without a component along the marching axis add nothing.
#include "toolspanel/drr/DrrMarching.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

using toolspanel::DrrAxis;
using toolspanel::DrrSliceStack;
using toolspanel::DrrVolume;

// A stack of `count` slices of width x height 16-bit samples, `spacing` mm apart, every slice
// lending the same buffer.
DrrSliceStack SharedStack(std::vector<std::uint16_t>& first, std::vector<std::uint16_t>& rest, std::int32_t count,
                          std::int32_t width, std::int32_t height, double spacing)
{
    DrrSliceStack stack;
    stack.bitsPerSample = 16;
    stack.width = width;
    stack.height = height;
    stack.columnSpacing = 1.0;
    stack.rowSpacing = 1.0;
    for (std::int32_t k = 0; k < count; ++k) {
        std::vector<std::uint16_t>& samples = k == 0 ? first : rest;
        stack.Add(ImageData::FrameData(nullptr, samples.data(), samples.size() * 2, 16, nullptr), k * spacing);
    }
    return stack;
}

TEST(DrrMarching, ALongRayThroughBrightSamplesIsStoredAtTheLargestSum)
{
    // One dark slice sets the minimum to 0; 33000 slices of 65535 sum to more than 2^31 - 1.
    std::vector<std::uint16_t> dark(1, 0);
    std::vector<std::uint16_t> bright(1, 65535);
    const DrrSliceStack stack = SharedStack(dark, bright, 33001, 1, 1, 0.001);
    const DrrVolume volume(stack);
    ASSERT_EQ(volume.GetMinimum(), 0u);
    EXPECT_EQ(volume.March(DrrAxis::Z, {0.5, 0.5, 100.0}, {0.5, 0.5, -100.0}),
              std::numeric_limits<std::int32_t>::max());
}

TEST(DrrMarching, ARayWithoutAComponentAlongItsAxisAddsNothing)
{
    std::vector<std::uint16_t> low(16, 10);
    std::vector<std::uint16_t> high(16, 500);
    const DrrSliceStack stack = SharedStack(low, high, 4, 4, 4, 1.0);
    const DrrVolume volume(stack);
    struct Case {
        const char* name;
        DrrAxis axis;
        zolib::Point3 from;
        zolib::Point3 to;
        std::int32_t sum;
    };
    const std::vector<Case> cases = {
        {"z marching along the slices", DrrAxis::Z, {-5.0, 0.5, 1.5}, {5.0, 0.5, 1.5}, 10},
        {"x marching along the columns' normal", DrrAxis::X, {0.5, -5.0, 1.5}, {0.5, 5.0, 1.5}, 10},
        {"y marching along the rows' normal", DrrAxis::Y, {-5.0, 0.5, 1.5}, {5.0, 0.5, 1.5}, 10},
        // The same stack crossed properly: three slices of 500 over the minimum 10.
        {"z marching across", DrrAxis::Z, {0.5, 0.5, 10.0}, {0.5, 0.5, -10.0}, 10 + 3 * 490},
        // Three columns of the four (the last is never used), each in the slice interval of z 1.5.
        {"x marching across", DrrAxis::X, {5.0, 0.5, 1.5}, {-5.0, 0.5, 1.5}, 10 + 3 * 490},
        {"no axis", DrrAxis::None, {0.5, 0.5, 10.0}, {0.5, 0.5, -10.0}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(volume.March(c.axis, c.from, c.to), c.sum);
    }
}

// A band of rays marched slice by slice gives each ray the sum it gets alone: rays that enter
// and leave the image at different slices, miss it, or run parallel to the slices, over samples
// that differ everywhere, of both sizes read, with slices rising, falling or out of order.
TEST(DrrMarching, ABandOfRaysSumsAsEachRayAlone)
{
    constexpr std::int32_t kSide = 16;
    constexpr std::int32_t kSlices = 8;
    std::vector<std::vector<std::uint16_t>> wide(kSlices);
    std::vector<std::vector<std::uint8_t>> narrow(kSlices);
    for (std::int32_t k = 0; k < kSlices; ++k)
        for (std::int32_t i = 0; i < kSide * kSide; ++i) {
            wide[k].push_back(static_cast<std::uint16_t>(300 + 37 * k + (i * 7919) % 1000));
            narrow[k].push_back(static_cast<std::uint8_t>(20 + 11 * k + (i * 31) % 200));
        }
    const std::vector<std::vector<double>> orders = {
        {-3.5, -2.5, -1.5, -0.5, 0.5, 1.5, 2.5, 3.5},
        {3.5, 2.5, 1.5, 0.5, -0.5, -1.5, -2.5, -3.5},
        {-3.5, -2.5, 1.5, -0.5, 0.5, -1.5, 2.5, 3.5},
    };
    for (const auto& [bits, order] : {std::pair{16, 0}, std::pair{8, 0}, std::pair{16, 1}, std::pair{16, 2}}) {
        SCOPED_TRACE(testing::Message() << bits << " bits, order " << order);
        DrrSliceStack stack;
        stack.bitsPerSample = bits;
        stack.width = kSide;
        stack.height = kSide;
        stack.columnSpacing = 1.0;
        stack.rowSpacing = 1.0;
        for (std::int32_t k = 0; k < kSlices; ++k) {
            const void* samples = bits == 16 ? static_cast<const void*>(wide[k].data()) : narrow[k].data();
            stack.Add(ImageData::FrameData(nullptr, const_cast<void*>(samples),
                                           static_cast<std::size_t>(kSide * kSide * bits / 8), bits, nullptr),
                      orders[static_cast<std::size_t>(order)][static_cast<std::size_t>(k)]);
        }
        const DrrVolume volume(stack);
        const zolib::Point3 source{0.3, 0.6, 40.0};
        std::vector<zolib::Point3> ends;
        for (int r = -4; r <= 20; ++r)
            for (int c = -4; c <= 20; ++c)
                ends.emplace_back(c / 16.0, r / 16.0, -6.0 + 0.25 * ((r + c) % 5));
        // Nearly parallel to the slices: steps too large to be finite, or finite but huge.
        ends.emplace_back(0.5, 0.5, 40.0 - 1e-310);
        ends.emplace_back(0.31, 0.6, 40.0 - 1e-300);
        ends.emplace_back(0.3, 0.6 + 1e-18, 40.0 - 1e-16);
        ends.emplace_back(0.5, 0.5, 40.0); // parallel to the slices
        std::vector<std::int32_t> sums(ends.size(), -1);
        volume.MarchBand(DrrAxis::Z, source, ends, sums);
        for (std::size_t i = 0; i < ends.size(); ++i)
            ASSERT_EQ(sums[i], volume.March(DrrAxis::Z, source, ends[i])) << "ray " << i;
        EXPECT_EQ(sums.back(), static_cast<std::int32_t>(volume.GetMinimum()));
    }
}
}

// Rays marched across the columns that enter or leave the volume part way: through the sides of
// the image or past the first or last slice, with the slices rising or falling. Four slices of 4 x
// 4 samples, sample (k, row, column) 100 k + 10 row + column + 1, so the minimum is 1; the steps
// are the columns 0, 1 and 2 at x 0, 1/3 and 2/3, each read in the slice whose interval holds z.
TEST(DrrMarching, RaysAcrossTheColumnsSumTheStepsInsideOnly)
{
    std::vector<std::vector<std::uint16_t>> slices(4);
    for (std::int32_t k = 0; k < 4; ++k)
        for (std::int32_t i = 0; i < 16; ++i)
            slices[k].push_back(static_cast<std::uint16_t>(100 * k + 10 * (i / 4) + i % 4 + 1));
    struct Case {
        const char* name;
        bool falling;
        // The ray's y and z at x 0 and at x 1.
        double y0, z0, y1, z1;
        std::int32_t sum;
    };
    const std::vector<Case> cases = {
        {"inside at every step", false, 0.6, 2.6, 0.6, -0.4, 1 + 220 + 121 + 22},
        {"above the last slice at the first step", false, 0.6, 3.6, 0.6, 0.6, 1 + 221 + 122},
        {"below the first slice at the last step", false, 0.6, 1.6, 0.6, -1.4, 1 + 120 + 21},
        {"below the image at the first step", false, 1.1, 2.6, 0.2, -0.4, 1 + 131 + 22},
        {"rising through the slices", false, 1.1, 0.6, 0.2, 3.6, 1 + 131 + 222},
        {"falling slices, above them at the first step", true, 0.6, 3.6, 0.6, 0.6, 1 + 21 + 122},
        {"missing the volume", false, 1.5, 1.5, 1.5, 1.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrrSliceStack stack;
        stack.bitsPerSample = 16;
        stack.width = 4;
        stack.height = 4;
        stack.columnSpacing = 1.0;
        stack.rowSpacing = 1.0;
        for (std::int32_t k = 0; k < 4; ++k)
            stack.Add(ImageData::FrameData(nullptr, slices[k].data(), 32, 16, nullptr), c.falling ? 3.0 - k : k);
        const DrrVolume volume(stack);
        ASSERT_EQ(volume.GetMinimum(), 1u);
        EXPECT_EQ(volume.March(DrrAxis::X, {1.0, c.y1, c.z1}, {0.0, c.y0, c.z0}), c.sum);
    }
}
