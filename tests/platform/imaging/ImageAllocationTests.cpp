#include "platform/imaging/ImageAllocation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(ImageAllocation, RowsAreAlignedAndWholeBuffersWritable)
{
    struct Case {
        int width;
        int height;
        int stride8;
        int stride16;
    };
    const Case cases[] = {{1, 1, 64, 64}, {64, 3, 64, 128}, {65, 2, 128, 192}, {513, 7, 576, 1088}};
    for (const Case& c : cases) {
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

}
