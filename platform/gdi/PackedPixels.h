#pragma once
// Rows of 24-bit pixels (blue, green, red bytes) to and from the 32-bit words drawing goes
// through. Internal to the drawing module: every drawing call on a 24-bit bitmap converts its
// area both ways, so these use the processor's vector shuffles where it has them.
#include "platform/base/Types.h"

#include <cstdint>

namespace platform {

// `count` pixels at `in` into opaque words (top byte 0xFF) at `out`.
void ExpandPackedPixels(const BYTE* in, std::uint32_t* out, int count);
// `count` words at `in` into pixels at `out`, their top bytes dropped. No byte past the last
// pixel (a row's padding, the next row) is read or written.
void PackPixels(const std::uint32_t* in, BYTE* out, int count);

}
