/*
 * Checks image filtering with integer kernels on small pictures in 8 and 16 bits. A kernel carries
 * its width, height, coefficients and a divisor; the weighted sum is divided, rounded and clamped
 * to the sample range. FilterPlane runs tightly packed pictures through the function for their
 * sample type, while the padding and refusal tests call the 8-bit function directly to choose
 * their own strides.
 */
#include "platform/imaging/ImageFilter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The target is resized and overwritten before filtering, so it must not be the same vector as the
// source.
template <typename Sample>
bool FilterPlane(int width, int height, int channels, const std::vector<Sample>& source, std::vector<Sample>& target,
         const FilterKernel& kernel)
{
    // In bytes, not samples: 5 pixels of 3 channels in 16 bits give 30.
    const std::size_t stride = static_cast<std::size_t>(width * channels) * sizeof(Sample);
    target.assign(source.size(), Sample(0xEE));
    // The choice has to be made at compile time, since the branch for the other sample type would
    // not accept these pointers.
    if constexpr (sizeof(Sample) == 1)
        return FilterImage8(width, height, channels, source.data(), stride, target.data(), stride, kernel);
    else
        return FilterImage16(width, height, channels, source.data(), stride, target.data(), stride, kernel);
}

TEST(ImageFilter, KernelsOnKnownImages)
{
    const std::int16_t box[] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::int16_t takeRight[] = {1, 0, 0}; // convolved: out(x) = in(x + 1)
    const std::int16_t pair[] = {1, 1};         // out(x) = (in(x) + in(x + 1)) / 2
    const std::int16_t sharpen[] = {-1, -1, -1, -1, 9, -1, -1, -1, -1};
    const std::int16_t takeBelow[] = {1, 0, 0}; // a 1 x 3 column: out(y) = in(y + 1)
    struct Case {
        const char* name;
        FilterKernel kernel;
        int width;
        int height;
        std::vector<std::uint8_t> input;
        std::vector<std::uint8_t> expected;
    };
    // At the corner of the 2 x 2 picture, replication makes the 9 count twice across and twice
    // down, so 36 / 9 = 4; beside it the count is two, giving 2, and diagonally one. In the
    // sharpening case the centre is 900 and clamps to 255, while its neighbours are -100 and clamp
    // to 0.
    const Case cases[] = {
        {"box over one bright pixel: the border replicates the corner", {3, 3, box, 9}, 3, 3,
         {0, 0, 0, 0, 9, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"box at the corner counts the corner pixel four, two and one times", {3, 3, box, 9}, 2, 2,
         {9, 0, 0, 0}, {4, 2, 2, 1}},
        {"convolution turns the kernel", {3, 1, takeRight, 1}, 4, 1, {0, 10, 20, 30}, {10, 20, 30, 30}},
        {"convolution turns the kernel vertically", {1, 3, takeBelow, 1}, 1, 3, {5, 6, 7}, {6, 7, 7}},
        {"halves round upwards", {2, 1, pair, 2}, 4, 1, {0, 1, 4, 4}, {1, 3, 4, 4}},
        {"sharpening saturates at both ends", {3, 3, sharpen, 1}, 3, 3,
         {0, 0, 0, 0, 100, 0, 0, 0, 0}, {0, 0, 0, 0, 255, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> target;
        ASSERT_TRUE(FilterPlane(c.width, c.height, 1, c.input, target, c.kernel)) << c.name;
        EXPECT_EQ(target, c.expected) << c.name;
        // The same picture in 16-bit samples gives the same result except where 8-bit saturation
        // decided.
        std::vector<std::uint16_t> wide(c.input.begin(), c.input.end());
        std::vector<std::uint16_t> wideTarget;
        ASSERT_TRUE(FilterPlane(c.width, c.height, 1, wide, wideTarget, c.kernel)) << c.name;
        for (std::size_t i = 0; i < target.size(); ++i) {
            // The sharpened centre is 255 in 8 bits but stays 900 in 16 bits, so such samples are
            // left out. Clamping at 0 is the same for both widths and stays in the comparison.
            if (target[i] != 255) {
                EXPECT_EQ(wideTarget[i], target[i]) << c.name << " sample " << i;
            }
        }
    }
}

// Interleaved channels are filtered each on its own, with the same result as separate planes.
TEST(ImageFilter, ChannelsAreFilteredSeparately)
{
    // The coefficients sum to 16, the divisor, so flat areas keep their level.
    const std::int16_t smooth[] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
    const FilterKernel kernel{3, 3, smooth, 16};
    const int width = 5;
    const int height = 4;
    for (const int channels : {3, 4}) {
        std::vector<std::uint16_t> interleaved(static_cast<std::size_t>(width * height * channels));
        std::vector<std::vector<std::uint16_t>> planes(static_cast<std::size_t>(channels));
        for (int i = 0; i < width * height; ++i)
            for (int c = 0; c < channels; ++c) {
                // Wraps within the 16-bit range to give uneven neighbours, and the offset per
                // channel makes a mix-up of channels visible.
                const auto value = static_cast<std::uint16_t>((i * 7919 + c * 12345) % 65536);
                interleaved[static_cast<std::size_t>(i * channels + c)] = value;
                // Pixels are appended in row order, so index i means the same pixel in the plane
                // and in the interleaved picture.
                planes[static_cast<std::size_t>(c)].push_back(value);
            }
        std::vector<std::uint16_t> filtered;
        ASSERT_TRUE(FilterPlane(width, height, channels, interleaved, filtered, kernel));
        for (int c = 0; c < channels; ++c) {
            std::vector<std::uint16_t> plane;
            ASSERT_TRUE(FilterPlane(width, height, 1, planes[static_cast<std::size_t>(c)], plane, kernel));
            for (int i = 0; i < width * height; ++i)
                ASSERT_EQ(filtered[static_cast<std::size_t>(i * channels + c)], plane[static_cast<std::size_t>(i)])
                    << "channels " << channels << " channel " << c << " pixel " << i;
        }
    }
}

// Large coefficients on 16-bit samples need sums wider than 32 bits.
TEST(ImageFilter, WideSumsForLargeCoefficients)
{
    const std::int16_t heavy[] = {30000, 30000, 30000};
    const std::vector<std::uint16_t> source = {65535, 65535, 65535, 1};
    std::vector<std::uint16_t> target;
    // Three products of 30000 x 65535 sum to 5898150000, beyond 2^32. Dividing by 30000 leaves the
    // plain sum of three samples, which clamps even at the last pixel: 65535 + 1 + 1 = 65537.
    ASSERT_TRUE(FilterPlane(4, 1, 1, source, target, FilterKernel{3, 1, heavy, 30000}));
    EXPECT_EQ(target, (std::vector<std::uint16_t>{65535, 65535, 65535, 65535}));
    // Now the divisor equals the coefficient sum, so the result is a mean: 131071 / 3 rounds down
    // to 43690 and 65537 / 3 rounds up to 21846.
    ASSERT_TRUE(FilterPlane(4, 1, 1, source, target, FilterKernel{3, 1, heavy, 90000 / 3 * 3}));
    EXPECT_EQ(target, (std::vector<std::uint16_t>{65535, 65535, 43690, 21846}));
}

// Strides longer than a row: padding bytes are neither read into the result nor written.
TEST(ImageFilter, PaddedRows)
{
    const std::int16_t box[] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    // 2 x 2 image in rows of 4 bytes; the padding holds 200 and must not count.
    const std::vector<std::uint8_t> source = {9, 9, 200, 200, 9, 9, 200, 200};
    std::vector<std::uint8_t> target(8, 0x77);
    // If the padding were taken as a neighbour, the right column would become (6 x 9 + 3 x 200) /
    // 9, about 73, instead of 9.
    ASSERT_TRUE(FilterImage8(2, 2, 1, source.data(), 4, target.data(), 4, FilterKernel{3, 3, box, 9}));
    EXPECT_EQ(target, (std::vector<std::uint8_t>{9, 9, 0x77, 0x77, 9, 9, 0x77, 0x77}));
}

TEST(ImageFilter, UnusableRequestsLeaveTheTargetUntouched)
{
    // With this kernel a run that went ahead would copy the source's 5 over the 0xEE fill, so even
    // a partial write shows.
    const std::int16_t one[] = {1};
    const std::vector<std::uint8_t> source(16, 5);
    struct Case {
        const char* name;
        int width;
        int channels;
        FilterKernel kernel;
        std::size_t stride;
    };
    // Each case breaks one condition and keeps the rest usable, so a refusal can be traced to its
    // cause. Two rows at the largest stride, 5, still fit the 16-byte buffers.
    const Case cases[] = {
        {"two channels", 2, 2, {1, 1, one, 1}, 4},
        {"five channels", 1, 5, {1, 1, one, 1}, 5},
        {"no coefficients", 4, 1, {1, 1, nullptr, 1}, 4},
        {"zero divisor", 4, 1, {1, 1, one, 0}, 4},
        {"empty kernel", 4, 1, {0, 1, one, 1}, 4},
        {"empty image", 0, 1, {1, 1, one, 1}, 4},
        {"stride shorter than a row", 4, 1, {1, 1, one, 1}, 3},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> target(16, 0xEE);
        EXPECT_FALSE(FilterImage8(c.width, 2, c.channels, source.data(), c.stride, target.data(), c.stride, c.kernel))
            << c.name;
        EXPECT_EQ(target, std::vector<std::uint8_t>(16, 0xEE)) << c.name;
    }
}

}
