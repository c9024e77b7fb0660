/*
 * Keeps a small image as tightly packed rows together with its value scaling. Fill takes rows at
 * the caller's pitch and drops the padding; CopyPixels spreads them out again to the target's
 * stride. Until a Fill succeeds there are no pixels and CopyPixels fails.
 */
#include "dicom/DicomThumbnail.h"

#include <cstring>
#include <new>

namespace LocalStudies {

namespace {
bool IsPixelWidth(std::int32_t bitsPerPixel)
{
    // These widths are whole bytes per pixel (1, 2, 3 or 6), so the division by 8 in the row size
    // leaves no remainder.
    return bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 48;
}
}

DicomThumbnail::DicomThumbnail(std::int32_t frameNumber, double rangeStart, double rangeEnd)
    : frame(frameNumber), valueRangeStart(rangeStart), valueRangeEnd(rangeEnd)
{
}

std::size_t DicomThumbnail::RowBytes() const
{
    return width > 0 && bitsPerPixel > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) / 8
                                         : 0;
}

// The two unnamed arguments are ignored.
bool DicomThumbnail::Fill(std::int32_t thumbnailKind, std::int32_t thumbnailWidth, std::int32_t thumbnailHeight,
                          std::int32_t thumbnailBits, std::int32_t, std::int32_t, double thumbnailSlope,
                          double thumbnailSmallest, double thumbnailLargest, const void* pixels, std::size_t rowPitch)
{
    if (thumbnailWidth <= 0 || thumbnailHeight <= 0 || !IsPixelWidth(thumbnailBits) || pixels == nullptr)
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(thumbnailWidth) * static_cast<std::size_t>(thumbnailBits) / 8;
    // A pitch below the row size would make the rows overlap and the last copy read past the
    // source.
    if (rowPitch < rowBytes)
        return false;
    // Filled apart from the members, so that a failed allocation leaves the earlier thumbnail as
    // it was.
    std::vector<std::uint8_t> rows;
    try {
        rows.resize(rowBytes * static_cast<std::size_t>(thumbnailHeight));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const auto* source = static_cast<const std::uint8_t*>(pixels);
    for (std::int32_t row = 0; row < thumbnailHeight; ++row)
        std::memcpy(rows.data() + static_cast<std::size_t>(row) * rowBytes,
                    source + static_cast<std::size_t>(row) * rowPitch, rowBytes);
    // Nothing can fail from here on, so pixels and dimensions change together.
    m_pixels = std::move(rows);
    kind = thumbnailKind;
    width = thumbnailWidth;
    height = thumbnailHeight;
    bitsPerPixel = thumbnailBits;
    slope = thumbnailSlope;
    smallest = thumbnailSmallest;
    largest = thumbnailLargest;
    return true;
}

bool DicomThumbnail::CopyPixels(void* target, std::size_t targetStride, std::size_t* size) const
{
    const std::size_t rowBytes = RowBytes();
    if (size == nullptr || m_pixels.empty() || rowBytes == 0 || targetStride < rowBytes)
        return false;
    // Counts full strides, the last row's padding included: 100 pixels of 24 bits fill 300 bytes,
    // and with a stride of 304 and 80 rows the target needs 24320.
    const std::size_t needed = targetStride * static_cast<std::size_t>(height);
    if (target == nullptr) {
        *size = needed;
        return true;
    }
    if (*size < needed)
        return false;
    auto* destination = static_cast<std::uint8_t*>(target);
    // Bytes between the end of a row and the next stride are left as the caller had them.
    for (std::int32_t row = 0; row < height; ++row)
        std::memcpy(destination + static_cast<std::size_t>(row) * targetStride,
                    m_pixels.data() + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    *size = needed;
    return true;
}

}
