#pragma once
// The arithmetic of visible-point masks: bit k tells that point k of a measurement is shown, and
// any value below 1 means not shown. A mask is a signed 32-bit number, so bit 31 is never used:
// points 30 and beyond share bit 30, and a sum of masks stops at the largest positive mask.
#include <algorithm>
#include <cstdint>

namespace VisiblePointMask {

inline constexpr std::int32_t kNotShown = -1;
inline constexpr std::int32_t kHighestBit = 30;
inline constexpr std::int32_t kFull = 0x7FFFFFFF;

// Points 0 to count - 1 shown; 0 for no points.
constexpr std::int32_t AllPoints(std::int32_t count)
{
    if (count <= 0)
        return 0;
    if (count > kHighestBit)
        return kFull;
    return (std::int32_t{1} << count) - 1;
}

// The sum of two masks of 0 or more, held at the full mask.
constexpr std::int32_t AddCapped(std::int32_t sum, std::int32_t mask)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{sum} + mask, kFull));
}

// A mask of 0 or less is no point shown.
constexpr std::int32_t OrNotShown(std::int32_t mask)
{
    return mask > 0 ? mask : kNotShown;
}

}
