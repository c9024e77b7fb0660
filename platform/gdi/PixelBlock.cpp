/*
 * Computes the pixel lookup in 64 bits, multiplying before dividing: 4 pixels from 10 give 0, 2,
 * 5, 7.
 */
#include "platform/gdi/PixelBlock.h"

namespace platform {

std::vector<int> NearestMap(int destCount, int sourceStart, int sourceCount)
{
    std::vector<int> map(static_cast<std::size_t>(destCount));
    for (int d = 0; d < destCount; ++d)
        map[static_cast<std::size_t>(d)] =
            sourceStart + static_cast<int>(static_cast<std::int64_t>(d) * sourceCount / destCount);
    return map;
}

}
