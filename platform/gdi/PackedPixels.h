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

// The pixels pixel(0) .. pixel(count - 1) written as they are, as 32-bit words, into `out` (any
// byte alignment): two pixels to one 8-byte store, the last one alone.
template <class Pixel>
inline void WriteEachPixel(BYTE* __restrict out, int count, const Pixel& pixel)
{
    int x = 0;
    for (; x + 2 <= count; x += 2, out += 8) {
        const std::uint64_t pair = std::uint64_t{pixel(x)} | (std::uint64_t{pixel(x + 1)} << 32);
        std::memcpy(out, &pair, sizeof pair);
    }
    if (x < count) {
        const std::uint32_t last = pixel(x);
        std::memcpy(out, &last, sizeof last);
    }
}

// The colours table[in[0]] .. table[in[count - 1]] of 8-bit indices (table: 256 entries) written
// as 32-bit words into `out` (any byte alignment); nothing past the last pixel is written.
void LookUpPixels(const BYTE* in, const std::uint32_t* table, BYTE* out, int count);
// out[i] = out[i] | in[i] and out[i] = out[i] & ~in[i] for the `count` bytes (the two may not
// overlap); nothing past them is read or written.
void OrBytes(const BYTE* in, BYTE* out, int count);
void AndNotBytes(const BYTE* in, BYTE* out, int count);
// `count` pixels at `in` into opaque words (top byte 0xFF) at `out`.
void ExpandPackedPixels(const BYTE* in, std::uint32_t* out, int count);
// `count` words at `in` into pixels at `out`, their top bytes dropped. No byte past the last
// pixel (a row's padding, the next row) is read or written.
void PackPixels(const std::uint32_t* in, BYTE* out, int count);

}
