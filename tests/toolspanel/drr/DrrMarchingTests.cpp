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

}
