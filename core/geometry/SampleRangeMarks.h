#pragma once
// Marking the samples of rows of pixels whose value lies in a range, as masks of thresholds do.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zolib {

// Sets to `value` the byte of `marks` (rows `marksStride` bytes apart) of every sample of the
// `height` rows of `width` samples (rows `stride` bytes apart, samples possibly unaligned) whose
// value lies in [low, high]; other bytes are left as they are.
template <class Sample>
void MarkSampleRange(const std::uint8_t* __restrict rows, std::size_t stride, int width, int height, std::int64_t low,
                     std::int64_t high, std::uint8_t* __restrict marks, std::size_t marksStride,
                     std::uint8_t value = 255)
{
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rows + static_cast<std::size_t>(y) * stride;
        std::uint8_t* out = marks + static_cast<std::size_t>(y) * marksStride;
        for (int x = 0; x < width; ++x) {
            Sample sample;
            std::memcpy(&sample, row + static_cast<std::size_t>(x) * sizeof(Sample), sizeof(Sample));
            if (sample >= low && sample <= high)
                out[x] = value;
        }
    }
}

}
