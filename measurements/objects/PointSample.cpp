#include "measurements/objects/PointSample.h"

#include "measurements/objects/StoredPixelReaders.h"

#include <cstddef>

namespace measurements {

std::optional<std::int64_t> ReadPointSample(const PixelStatisticsFrame& frame, std::int32_t column, std::int32_t row)
{
    if (frame.pixels == nullptr || column < 0 || row < 0 || column >= frame.frameWidth || row >= frame.frameHeight)
        return std::nullopt;
    std::optional<std::int64_t> sample;
    const bool known = WithBoxPixelReader(frame.pixelFormat, [&]<class Reader>(std::type_identity<Reader>) {
        // A row shorter than the pixel reaches into the next one: not this pixel's bytes.
        if (static_cast<std::int64_t>(column + 1) * Reader::kBytes > frame.rowLength ||
            !frame.HoldsSamples(column + 1, row + 1, Reader::kBytes))
            return;
        const auto* rowStart =
            static_cast<const unsigned char*>(frame.pixels) + static_cast<std::ptrdiff_t>(row) * frame.rowLength;
        sample = Reader::Read(rowStart, column);
    });
    // A format the readers do not know reads nothing and counts as 0.
    return known ? sample : std::optional<std::int64_t>(0);
}

}
