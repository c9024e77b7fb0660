#pragma once
// The picture of the memory-map window: the lower 4 GiB of the address space at one byte per
// 16 KiB, each byte a kind of memory (even values) or the first page of a region of that kind
// (the odd value after it).
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace MemoryMap {

inline constexpr int kSide = 512;
inline constexpr std::size_t kPixelCount = std::size_t{kSide} * kSide;
inline constexpr std::uint64_t kBytesPerPixel = 16384;
inline constexpr std::uint64_t kPictureBytes = std::uint64_t{1} << 32;

using Pixels = std::span<std::uint8_t, kPixelCount>;
using ConstPixels = std::span<const std::uint8_t, kPixelCount>;

enum Kind : std::uint8_t {
    kFree = 0,
    kReserved = 2,
    kCommitted = 4,
    kImage = 6,
    kSourceFrame = 8,
    kDisplayFrame = 10,
    kGeneralFrame = 12,
    kOtherState = 254,
};

// Marks the bytes from `address` (taken modulo 4 GiB, wrapping round the picture) with `kind`,
// the first pixel with kind + 1; a pixel keeps the larger of its old value and the new one.
// A range longer than 4 GiB marks 4 GiB.
void MarkRange(Pixels pixels, std::uint64_t address, std::uint64_t size, std::uint8_t kind);

// Marks what the address-space walk finds below 4 GiB: reserved, committed and image regions.
void MarkAddressSpace(Pixels pixels);

// Marks the frame data of the three pools: the sources pool as the source cache, the displayed
// pool as the display cache and the processing pool as the general one.
void MarkFrameCaches(Pixels pixels);

// The four longest runs of free pixels, longest first; a run as long as an entry goes before it.
std::array<long, 4> LargestFreeRuns(ConstPixels pixels);

// Draws the whole picture anew: cleared, the address space, the frame caches; answers its
// largest free runs.
std::array<long, 4> DrawPicture(Pixels pixels);

// The window title naming the runs in MiB (64 pixels each).
std::wstring CaptionFor(const std::array<long, 4>& runs);

struct Block {
    std::uint64_t start = 0;
    std::uint64_t size = 0;
    std::uint8_t kind = 0;
};

// The block holding pixel `index`: back to its first page (or to the start of its free run),
// then on over the pixels of its kind.
Block BlockAt(ConstPixels pixels, std::size_t index);

// The tooltip of a block; empty for a kind that has none.
std::wstring TipTextFor(const Block& block);
}
