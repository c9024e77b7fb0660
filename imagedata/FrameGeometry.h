#pragma once
// The shape of a node's frames: nine 32-bit fields copied as a whole between nodes and into
// the parameter record.
#include <cstdint>

namespace ImageData {

struct FrameGeometry {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Bytes per row; nodes that allocate rows round it up to a multiple of 16.
    std::uint32_t rowStride = 0;
    std::int32_t samplesPerPixel = 1;   // 1 grey, 3 colour (blue, green, red)
    std::uint32_t bitsAllocated = 0;    // a multiple of 8
    std::int32_t highBit = 0;
    // 0 monochrome lowest shown white, 1 monochrome lowest shown black, 2 RGB; a DICOM source
    // also reports 3 (YBR family), 4 (palette) and 5 (YBR full 4:2:2), already converted.
    std::int32_t photometric = 1;
    std::int32_t paddingValue = -1;       // first value of the padding range; -1 none
    std::int32_t paddingRangeLimit = -1;  // other end; -1: the single padding value

    // The stride of rows a node allocates: width × bytes per pixel rounded up to 16 bytes.
    static std::uint32_t AlignedRowStride(std::uint32_t width, std::uint32_t bitsAllocated,
                                          std::int32_t samplesPerPixel) noexcept
    {
        const std::uint64_t bytes = std::uint64_t{width} * (bitsAllocated / 8) *
                                    static_cast<std::uint64_t>(samplesPerPixel > 0 ? samplesPerPixel : 0);
        return static_cast<std::uint32_t>((bytes + 15) & ~std::uint64_t{15});
    }

    bool operator==(const FrameGeometry&) const = default;
};

}
