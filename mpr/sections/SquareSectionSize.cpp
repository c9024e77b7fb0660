/*
 * Computes in 64 bits, so rounding up cannot overflow before the final narrowing.
 */
#include "mpr/sections/SquareSectionSize.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace mpr {

std::int32_t SquareSectionSide(std::int32_t columns, std::int32_t rows, SquareSide options)
{
    std::int64_t d = std::max<std::int64_t>({columns, rows, 0});
    if (HasOption(options, SquareSide::LowResolution))
        d = std::max<std::int64_t>(d / 4, 64);
    // With both options, a 300 by 200 image gives 75 here, then 76, 128 and finally 126.
    std::int64_t e = (d + 3) / 4 * 4;
    if (HasOption(options, SquareSide::PowerOfTwo) && e > 0 && !std::has_single_bit(static_cast<std::uint64_t>(e)))
        e = std::max<std::int64_t>(static_cast<std::int64_t>(std::bit_ceil(static_cast<std::uint64_t>(e))), 64);
    return static_cast<std::int32_t>(e - 2);
}

}
