#pragma once
// The side of the 3D view's square section image, fit for a texture.
#include <cstdint>

namespace mpr {

// From the larger of the first image's column and row counts: a quarter of it (at least 64) at
// low resolution, rounded up to a multiple of 4, with `powerOfTwo` then raised to a power of two
// of at least 64 unless it already is one; the side is that minus 2. Below 1 when the image has
// no pixels.
std::int32_t SquareSectionSide(std::int32_t columns, std::int32_t rows, bool lowResolution, bool powerOfTwo);

}
