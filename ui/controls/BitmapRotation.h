#pragma once
// Quarter turns of 24-bit pictures. The drawing layer writes text without escapement, so text
// that runs up a vertical strip is drawn level into a picture and turned.
#include "platform/base/Types.h"

#include <cstddef>
#include <vector>

// The bytes of one row of a 24-bit picture `width` pixels wide: rows are padded to 4 bytes.
constexpr std::size_t Row24Stride(int width)
{
    return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
}

// The top-down 24-bit picture of `width` x `height` pixels at `source` turned by 90 degrees
// counter-clockwise: a top-down picture `height` pixels wide and `width` high, whose pixel
// (x, y) is the source's (width - 1 - y, x). Level text then reads from bottom to top.
std::vector<BYTE> TurnPixels24CounterClockwise(const BYTE* source, int width, int height);
