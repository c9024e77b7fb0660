/*
 * Builds a 16-bit grey image once, by copying finished rows or by scaling 32-bit sums, and lends
 * that same frame for every request. Both constructors go through AllocateImage, which sets the
 * geometry and the buffer they then fill. When the input is refused or allocation fails, they
 * return early and m_image stays as default-constructed.
 */
#include "imagedata/Reprojection.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace ImageData {

Reprojection::Reprojection(std::uint32_t width, std::uint32_t height, std::uint32_t rowStride, const void* pixels)
    : Source(ManagedMemory::PoolReference::Sources)
{
    if (pixels == nullptr || std::uint64_t{rowStride} < std::uint64_t{width} * 2)
        return;
    if (!AllocateImage(width, height, rowStride))
        return;
    // Copies whole strides, padding included, so the caller's buffer must hold rowStride * height
    // bytes, the last row's padding too.
    std::memcpy(m_image.pixels, pixels, m_image.byteSize);
}

Reprojection::Reprojection(std::uint32_t width, std::uint32_t height, std::size_t sourceRowStride,
                           const std::int32_t* values, std::int32_t low, std::int32_t high, std::int32_t outputMaximum)
    : Source(ManagedMemory::PoolReference::Sources)
{
    // Rows are padded to a multiple of 16 bytes: a width of 5 needs 10 bytes and gets 16. Computed
    // in 64 bits so that the check below sees an overflow before the narrowing cast.
    const std::uint64_t stride = (std::uint64_t{width} * 2 + 15) & ~std::uint64_t{15};
    if (values == nullptr || stride > std::numeric_limits<std::uint32_t>::max())
        return;
    if (!AllocateImage(width, height, static_cast<std::uint32_t>(stride)))
        return;
    const auto* rows = reinterpret_cast<const std::uint8_t*>(values);
    auto* target = static_cast<std::uint8_t*>(m_image.pixels);
    const double maximum = std::clamp(outputMaximum, 0, 65535);
    // The difference is taken in 64 bits: sums far apart overflow 32.
    const std::int64_t range = std::int64_t{high} - std::int64_t{low};

    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* in = rows + y * sourceRowStride;
        auto* out = reinterpret_cast<std::uint16_t*>(target + y * stride);
        for (std::uint32_t x = 0; x < width; ++x) {
            std::int32_t value;
            // sourceRowStride is in bytes and need not be a multiple of 4, so a value may lie
            // unaligned; memcpy reads it regardless.
            std::memcpy(&value, in + std::size_t{x} * sizeof value, sizeof value);
            // With low -100, high 300 and a maximum of 65535, a value of 100 gives above = 200 and
            // 200 * 65535 / 400 = 32767.5, stored as 32767.
            const std::int64_t above = std::clamp<std::int64_t>(std::int64_t{value} - low, 0, std::max<std::int64_t>(range, 0));
            // Multiplied before dividing (exact below 2^53), so that a sum at high lands on the
            // output maximum itself rather than a hair below it.
            out[x] = range > 0 ? static_cast<std::uint16_t>(static_cast<double>(above) * maximum / static_cast<double>(range))
                               : std::uint16_t{0};
        }
    }
}

bool Reprojection::AllocateImage(std::uint32_t width, std::uint32_t height, std::uint32_t rowStride)
{
    geometry.width = width;
    geometry.height = height;
    geometry.rowStride = rowStride;
    geometry.samplesPerPixel = 1;
    geometry.bitsAllocated = 16;
    geometry.highBit = 15;
    geometry.photometric = 1;
    const std::uint64_t size = std::uint64_t{rowStride} * height;
    ManagedMemory::Token token = AllocateToken(size);
    if (token.IsEmpty())
        return false;
    // Read before the token is moved into the hook, because the evaluation order of call arguments
    // is not fixed.
    void* pixels = token.Data();
    m_image = FrameData(this, pixels, size, 16, new ImageFrameRelease_Token(std::move(token)));
    return true;
}

Reprojection::~Reprojection()
{
    // Leaves the pool list before m_image and the base are destroyed.
    Unlink();
}

FrameData Reprojection::GetFrame(unsigned)
{
    return m_image;
}

utility::intrusive_ptr<Source> Reprojection::Clone()
{
    return utility::intrusive_ptr<Source>(
        new Reprojection(geometry.width, geometry.height, geometry.rowStride, m_image.pixels));
}

}
