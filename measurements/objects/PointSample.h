#pragma once
// The stored sample of one pixel of a frame, read as the region statistics read theirs: codes 1
// and 8 an unsigned byte, 2 and 16 an unsigned 16-bit value, 24 the integer mean of three bytes,
// 32 a signed 32-bit value; any other code reads as 0.
#include "measurements/objects/PixelStatisticsFrame.h"

#include <cstdint>
#include <optional>

namespace measurements {

// None without pixels, and for a pixel outside the frame's own size or whose
// bytes the frame does not hold: the measurement's idea of its image's size may be larger than
// the frame it was lent.
std::optional<std::int64_t> ReadPointSample(const PixelStatisticsFrame& frame, std::int32_t column, std::int32_t row);

}
