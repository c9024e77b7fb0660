#pragma once
// Rows of 24-bit pixels (blue, green, red bytes) to and from the 32-bit words drawing goes
// through. Internal to the drawing module: every drawing call on a 24-bit bitmap converts its
// area both ways, so these use the processor's vector shuffles where it has them.
#include "platform/base/Types.h"

#include <cstdint>
#include <cstring>

namespace platform {

// The pixels pixel(0) .. pixel(count - 1) (words whose top byte is dropped) packed into `out`:
// four pixels as three words, the few left over byte by byte; no byte past the last pixel is
// written. For loops that make each pixel as they pack it.
template <class Pixel>
inline void PackEachPixel(BYTE* __restrict out, int count, const Pixel& pixel)
{
    const auto write = [](BYTE* bytes, std::uint32_t word) { std::memcpy(bytes, &word, sizeof word); };
    int x = 0;
    for (; x + 4 <= count; x += 4, out += 12) {
        const std::uint32_t p0 = pixel(x);
        const std::uint32_t p1 = pixel(x + 1);
        const std::uint32_t p2 = pixel(x + 2);
        const std::uint32_t p3 = pixel(x + 3);
        write(out, (p0 & 0x00FFFFFFu) | (p1 << 24));
        write(out + 4, ((p1 >> 8) & 0xFFFFu) | (p2 << 16));
        write(out + 8, ((p2 >> 16) & 0xFFu) | (p3 << 8));
    }
    for (; x < count; ++x, out += 3) {
        const std::uint32_t p = pixel(x);
        out[0] = static_cast<BYTE>(p);
        out[1] = static_cast<BYTE>(p >> 8);
        out[2] = static_cast<BYTE>(p >> 16);
    }
}

// `count` pixels at `in` into opaque words (top byte 0xFF) at `out`.
void ExpandPackedPixels(const BYTE* in, std::uint32_t* out, int count);
// `count` words at `in` into pixels at `out`, their top bytes dropped. No byte past the last
// pixel (a row's padding, the next row) is read or written.
void PackPixels(const std::uint32_t* in, BYTE* out, int count);

}
