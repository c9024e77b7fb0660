#pragma once
// The frame a region's pixel statistics read: the stored pixel values (before rescale) by format
// code, with the frame's own size and the bytes it holds, which bound every read whatever size the
// measurement keeps for its image.
#include <cstdint>

namespace measurements {

// The pixel formats the statistics read, by code: the bits per sample, or for grey values their
// bytes per sample.
inline constexpr std::int32_t kPixelFormat8Short = 1;    // 8-bit unsigned, by its bytes
inline constexpr std::int32_t kPixelFormat16Short = 2;   // 16-bit unsigned, by its bytes
inline constexpr std::int32_t kPixelFormat8 = 8;         // 8-bit unsigned
inline constexpr std::int32_t kPixelFormat16 = 16;       // 16-bit unsigned
inline constexpr std::int32_t kPixelFormatRGB = 24;      // three bytes, their integer mean
inline constexpr std::int32_t kPixelFormatSigned32 = 32; // 32-bit signed

// Null pixels examine none.
struct PixelStatisticsFrame {
    const void* pixels = nullptr;
    std::int32_t pixelFormat = 0;
    std::int32_t rowLength = 0; // bytes from one row to the next
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    std::uint64_t byteSize = 0; // bytes readable from `pixels` on; none without

    // Whether rows [0, endRow) up to column `endColumn` (one past the last) of samples of
    // `bytesPerSample` bytes lie inside the bytes the frame holds: the last byte read is the last
    // sample's of the last row. The node's geometry may describe more rows than it lent.
    bool HoldsSamples(std::int32_t endColumn, std::int32_t endRow, std::int32_t bytesPerSample) const
    {
        if (endColumn <= 0 || endRow <= 0 || rowLength < 0 || bytesPerSample <= 0)
            return false;
        const std::uint64_t lastRowStart =
            static_cast<std::uint64_t>(endRow - 1) * static_cast<std::uint64_t>(rowLength);
        const std::uint64_t rowEnd = static_cast<std::uint64_t>(endColumn) * static_cast<std::uint64_t>(bytesPerSample);
        return lastRowStart + rowEnd <= byteSize;
    }
};

}
