#pragma once
// Readers of the stored pixel values the statistics of a measurement count, one per pixel format:
// the statistics choose one per call and run their loops templated on it.
#include "measurements/objects/PixelStatisticsFrame.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace measurements {

// Stored grey values of one type; the frame's rows need not be aligned, so each value is copied out.
template <class Stored>
struct StoredValueReader {
    static constexpr auto kBytes = static_cast<std::int32_t>(sizeof(Stored));
    static std::int64_t Read(const unsigned char* row, std::int32_t column)
    {
        Stored value;
        std::memcpy(&value, row + kBytes * static_cast<std::ptrdiff_t>(column), sizeof value);
        return value;
    }
};

// Colour pixels count as the truncated mean of their three bytes.
struct ThreeByteMeanReader {
    static constexpr std::int32_t kBytes = 3;
    static std::int64_t Read(const unsigned char* row, std::int32_t column)
    {
        const unsigned char* pixel = row + 3 * static_cast<std::ptrdiff_t>(column);
        return (std::int64_t{pixel[0]} + pixel[1] + pixel[2]) / 3;
    }
};

// Colour pixels read with signed bytes count as the truncated mean of those.
struct SignedThreeByteMeanReader {
    static constexpr std::int32_t kBytes = 3;
    static std::int64_t Read(const unsigned char* row, std::int32_t column)
    {
        const unsigned char* pixel = row + 3 * static_cast<std::ptrdiff_t>(column);
        const auto signedByte = [](unsigned char byte) { return std::int64_t{static_cast<signed char>(byte)}; };
        return (signedByte(pixel[0]) + signedByte(pixel[1]) + signedByte(pixel[2])) / 3;
    }
};

// Runs `action` with the reader of a box's pixel format, as std::type_identity<Reader>: codes 1
// and 8 unsigned bytes, 2 and 16 unsigned 16-bit values, 24 the mean of three bytes, 32 signed
// 32-bit values. Any other code runs nothing and answers false.
template <class Action>
bool WithBoxPixelReader(std::int32_t pixelFormat, Action&& action)
{
    switch (pixelFormat) {
    case kPixelFormat8Short:
    case kPixelFormat8:
        action(std::type_identity<StoredValueReader<std::uint8_t>>{});
        return true;
    case kPixelFormat16Short:
    case kPixelFormat16:
        action(std::type_identity<StoredValueReader<std::uint16_t>>{});
        return true;
    case kPixelFormatRGB:
        action(std::type_identity<ThreeByteMeanReader>{});
        return true;
    case kPixelFormatSigned32:
        action(std::type_identity<StoredValueReader<std::int32_t>>{});
        return true;
    default:
        return false;
    }
}
}
