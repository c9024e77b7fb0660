#pragma once
// Real values brought to stored-value fields: truncated toward zero and clamped, with a value
// that is not a number taken as the lower bound, so that no conversion leaves the range.
#include <cmath>
#include <cstdint>

namespace ImageData {

inline std::int32_t TruncateClamped(double value, std::int32_t low, std::int32_t high) noexcept
{
    if (std::isnan(value) || value <= low)
        return low;
    if (value >= high)
        return high;
    return static_cast<std::int32_t>(value);
}

}
