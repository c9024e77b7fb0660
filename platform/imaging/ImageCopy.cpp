/*
 * Copies strided sample planes row by row; the 8- and 16-bit entry points turn a width into bytes
 * and share CopyRows.
 */
#include "platform/imaging/ImageCopy.h"

#include <cstring>

namespace {

void CopyRows(std::size_t rowBytes, int height, const std::uint8_t* source, std::size_t sourceStride,
              std::uint8_t* target, std::size_t targetStride)
{
    if (source == nullptr || target == nullptr || height <= 0 || rowBytes == 0)
        return;
    // Equal strides are required too: with the same start but different strides the rows lie
    // elsewhere and still have to move.
    if (source == target && sourceStride == targetStride)
        return;
    for (int y = 0; y < height; ++y)
        std::memmove(target + std::size_t(y) * targetStride, source + std::size_t(y) * sourceStride, rowBytes);
}

}

void CopyImage8(int width, int height, const std::uint8_t* source, std::size_t sourceStride, std::uint8_t* target,
                std::size_t targetStride)
{
    // Tested before the cast, since a negative width would become a huge size_t.
    if (width <= 0)
        return;
    CopyRows(std::size_t(width), height, source, sourceStride, target, targetStride);
}

void CopyImage16(int width, int height, const std::uint16_t* source, std::size_t sourceStride,
                 std::uint16_t* target, std::size_t targetStride)
{
    if (width <= 0)
        return;
    CopyRows(std::size_t(width) * 2, height, reinterpret_cast<const std::uint8_t*>(source), sourceStride,
             reinterpret_cast<std::uint8_t*>(target), targetStride);
}
