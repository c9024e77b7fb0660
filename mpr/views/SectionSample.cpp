/*
 * Turns a point given as fractions of a section's width and height into a byte offset and reads
 * the stored sample there. Shape, sample size and point are checked before the arithmetic, the
 * offset before the read; on false, value is untouched.
 */
#include "mpr/views/SectionSample.h"

#include <cmath>
#include <cstring>

namespace mpr {

bool ReadSectionSample(const SectionSamples& samples, const zolib::Point2& point, double& value)
{
    if (samples.pixels == nullptr || samples.width <= 0 || samples.height <= 0)
        return false;
    if (samples.bytesPerSample != 1 && samples.bytesPerSample != 2)
        return false;
    // NaN would pass the range test below, since each of its comparisons is false.
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    // Truncation toward zero: points just left of or above the section land on column or row 0.
    const double columnValue = std::trunc(samples.width * point.x);
    const double rowValue = std::trunc(samples.height * point.y);
    if (columnValue < 0 || rowValue < 0 || columnValue >= samples.width || rowValue >= samples.height)
        return false;
    const auto column = static_cast<std::uint64_t>(columnValue);
    auto row = static_cast<std::uint64_t>(rowValue);
    if (samples.bottomUp)
        row = static_cast<std::uint64_t>(samples.height) - 1 - row;
    const auto bytes = static_cast<std::uint64_t>(samples.bytesPerSample);
    const std::uint64_t stride =
        samples.rowStride != 0 ? samples.rowStride : static_cast<std::uint64_t>(samples.width) * bytes;
    // With a stride of 208 and 2-byte samples, column 3 of row 2 lies at 2 × 208 + 3 × 2 = 422.
    const std::uint64_t offset = row * stride + column * bytes;
    if (offset + bytes > samples.byteSize)
        return false;
    if (bytes == 1) {
        value = samples.pixels[offset];
    } else {
        std::uint16_t word = 0;
        std::memcpy(&word, samples.pixels + offset, sizeof word);
        value = word;
    }
    return true;
}

}
