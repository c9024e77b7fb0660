#pragma once
// The imaging kit's image buffers: rows start 64-byte aligned, so vector loops and the resize
// may run over whole rows.
#include <cstddef>
#include <cstdint>

// A buffer of `height` rows of `width` 8-bit samples; `stride` receives the row stride in bytes,
// a multiple of 64. Null (stride 0) when the size is not positive or the allocation fails.
[[nodiscard]] std::uint8_t* AllocateImage8(int width, int height, int& stride);
// The same for 16-bit samples; the stride is in bytes.
[[nodiscard]] std::uint16_t* AllocateImage16(int width, int height, int& stride);
// `bytes` bytes starting at a multiple of `alignment` (32 or 64). Null for no bytes, another
// alignment, a size that overflows when rounded up to the alignment, or a failed allocation.
[[nodiscard]] void* AllocateAligned(std::size_t bytes, std::size_t alignment);
// Returns a buffer of the allocators above; null is ignored.
void FreeImage(void* buffer);
