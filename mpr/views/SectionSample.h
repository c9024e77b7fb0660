#pragma once
// The stored sample of a computed section under a normalised image point. A section's rows are
// padded to a multiple of 16 bytes, so a row starts at row × stride and never at row × width.
// Kept apart from the view so that the addressing (strides, bottom-up rows, depths, the buffer's
// end) is checked on hand-made buffers without a view, a graph or a volume.
#include "core/geometry/Point2.h"

#include <cstdint>

namespace mpr {

struct SectionSamples {
    const std::uint8_t* pixels = nullptr;
    std::uint64_t byteSize = 0;
    std::uint32_t rowStride = 0; // bytes
    std::int32_t width = 0;
    std::int32_t height = 0;
    // 1: unsigned 8-bit, 2: unsigned 16-bit; any other value has no samples to read.
    std::int32_t bytesPerSample = 0;
    // The picture shows the rows from the bottom up: the point's row is counted from the last one.
    bool bottomUp = false;
};

// The sample at column trunc(width × x) and row trunc(height × y) of `point`; false outside the
// section, for a point that is no number, without pixels, for another sample type or when the
// sample lies beyond the buffer.
[[nodiscard]] bool ReadSectionSample(const SectionSamples& samples, const zolib::Point2& point, double& value);

}
