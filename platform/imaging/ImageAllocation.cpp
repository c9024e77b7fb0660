/*
 * Allocates image buffers with padded rows, and plain aligned blocks, all from aligned_alloc so
 * that FreeImage can hand any of them to free.
 */
#include "platform/imaging/ImageAllocation.h"

#include <cstddef>
#include <cstdlib>
#include <limits>

namespace {

constexpr std::size_t kAlignment = 64;

void* Allocate(int width, int height, std::size_t sampleSize, int& stride)
{
    stride = 0;
    if (width <= 0 || height <= 0)
        return nullptr;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sampleSize;
    // Rounded up to whole 64-byte units: 100 samples of 2 bytes take 200 bytes and get a stride of
    // 256.
    const std::size_t alignedRow = (rowBytes + kAlignment - 1) / kAlignment * kAlignment;
    // The stride is returned as an int, and the division tests the total size without the product
    // itself overflowing.
    if (alignedRow > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        alignedRow > std::numeric_limits<std::size_t>::max() / static_cast<std::size_t>(height))
        return nullptr;
    void* buffer = std::aligned_alloc(kAlignment, alignedRow * static_cast<std::size_t>(height));
    if (buffer)
        stride = static_cast<int>(alignedRow);
    return buffer;
}

}

std::uint8_t* AllocateImage8(int width, int height, int& stride)
{
    return static_cast<std::uint8_t*>(Allocate(width, height, 1, stride));
}

std::uint16_t* AllocateImage16(int width, int height, int& stride)
{
    return static_cast<std::uint16_t*>(Allocate(width, height, 2, stride));
}

void* AllocateAligned(std::size_t bytes, std::size_t alignment)
{
    if (bytes == 0 || (alignment != 32 && alignment != 64))
        return nullptr;
    // Rounding up adds alignment - 1, which near the top of the range would wrap to a small size.
    if (bytes > std::numeric_limits<std::size_t>::max() - (alignment - 1))
        return nullptr;
    // The size of an aligned allocation is a multiple of its alignment.
    return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

void FreeImage(void* buffer)
{
    std::free(buffer);
}
