#pragma once
// The frame a region's pixel statistics read: the stored pixel values (before rescale) by format
// code, with the frame's own size, which bounds every read whatever size the measurement keeps for
// its image.
#include <cstdint>

namespace measurements {

// The pixel formats the statistics read, by code.
inline constexpr std::int32_t kPixelFormat8 = 8;         // 1 or 8: 8-bit unsigned
inline constexpr std::int32_t kPixelFormat16 = 16;       // 2 or 16: 16-bit unsigned
inline constexpr std::int32_t kPixelFormatRGB = 24;      // three bytes, their integer mean
inline constexpr std::int32_t kPixelFormatSigned32 = 32; // 32-bit signed

// Null pixels examine none.
struct PixelStatisticsFrame {
    const void* pixels = nullptr;
    std::int32_t pixelFormat = 0;
    std::int32_t rowLength = 0; // bytes from one row to the next
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
};

}
