/*
 * Checks the allocation of image planes and aligned blocks, and the filling of 16-bit samples. The
 * accepted requests are tested for alignment and then written from end to end before they are
 * released, so that a memory checker can catch a block that is too small. The refused requests
 * must give null, or false for a fill.
 */
#include "platform/imaging/ImageAllocation.h"

#include "platform/imaging/SampleFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

TEST(ImageAllocation, RowsAreAlignedAndWholeBuffersWritable)
{
    struct Case {
        int width;
        int height;
        int stride8;
        int stride16;
    };
    // Strides are in bytes, rounded up to a multiple of 64: 513 samples take 576 bytes in 8 bits,
    // and 1026 bytes become 1088 in 16 bits.
    const Case cases[] = {{1, 1, 64, 64}, {64, 3, 64, 128}, {65, 2, 128, 192}, {513, 7, 576, 1088}};
    for (const Case& c : cases) {
        // Starts at a value no allocation gives, so a stride left unset would show.
        int stride = -1;
        std::uint8_t* bytes = AllocateImage8(c.width, c.height, stride);
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(stride, c.stride8) << c.width;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % 64, 0u);
        std::memset(bytes, 0x5A, static_cast<std::size_t>(stride) * static_cast<std::size_t>(c.height));
        FreeImage(bytes);

        std::uint16_t* words = AllocateImage16(c.width, c.height, stride);
        ASSERT_NE(words, nullptr);
        EXPECT_EQ(stride, c.stride16) << c.width;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(words) % 64, 0u);
        std::memset(words, 0x5A, static_cast<std::size_t>(stride) * static_cast<std::size_t>(c.height));
        FreeImage(words);
    }
}

TEST(ImageAllocation, EmptyOrOversizedRequestsGiveNoBuffer)
{
    // The last row would need 2^31 bytes, one more than an int stride can hold.
    const int sizes[][2] = {{0, 5}, {5, 0}, {-1, 5}, {1 << 30, 4}};
    for (const auto& size : sizes) {
        int stride = -1;
        std::uint16_t* words = AllocateImage16(size[0], size[1], stride);
        EXPECT_EQ(words, nullptr) << size[0] << " x " << size[1];
        EXPECT_EQ(stride, 0);
        FreeImage(words);
    }
    FreeImage(nullptr);
}

TEST(ImageAllocation, AlignedBlocksStartOnTheirAlignmentAndHoldEveryByte)
{
    struct Case {
        std::size_t bytes;
        std::size_t alignment;
    };
    // Sizes such as 33 at 32 show that the byte count need not be a multiple of the alignment.
    const Case cases[] = {{1, 32}, {33, 32}, {100, 64}, {4096, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bytes << " at " << c.alignment);
        void* block = AllocateAligned(c.bytes, c.alignment);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.alignment, 0u);
        std::memset(block, 0xA5, c.bytes);
        FreeImage(block);
    }
}

TEST(ImageAllocation, UnusableAlignedRequestsGiveNoBlock)
{
    const std::size_t most = std::numeric_limits<std::size_t>::max();
    struct Case {
        std::size_t bytes;
        std::size_t alignment;
    };
    // Alignments 16, 128, 48 and 0 are refused with an ordinary size. The last two sizes leave no
    // room for padding: most - 40 plus 64 would wrap round to 23.
    const Case cases[] = {{0, 32}, {64, 16}, {64, 128}, {64, 48}, {64, 0}, {most, 32}, {most - 40, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bytes << " at " << c.alignment);
        EXPECT_EQ(AllocateAligned(c.bytes, c.alignment), nullptr);
    }
}

TEST(SampleFill, FillsExactlyTheCountAndRefusesNothingToFill)
{
    std::int16_t samples[6] = {1, 1, 1, 1, 1, 1};
    // Starts one sample in, so that the first and last elements reveal a write outside the count.
    ASSERT_TRUE(FillSamples16(samples + 1, 4, -32768));
    const std::int16_t expected[6] = {1, -32768, -32768, -32768, -32768, 1};
    EXPECT_TRUE(std::equal(std::begin(samples), std::end(samples), expected));
    EXPECT_FALSE(FillSamples16(nullptr, 4, 0));
    EXPECT_FALSE(FillSamples16(samples, 0, 0));
    EXPECT_FALSE(FillSamples16(samples, -3, 0));
    EXPECT_TRUE(std::equal(std::begin(samples), std::end(samples), expected));
}

}
