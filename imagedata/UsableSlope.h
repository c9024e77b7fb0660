#pragma once
// The rescale slope that value conversions and lookup tables divide and multiply by.
#include <cmath>

namespace ImageData {

// Files with a rescale slope of 0 (or one that is not a number) exist; the pixel pipeline reads
// them with slope 1, and so do the conversions and the tables, instead of dividing by zero.
inline double UsableSlope(double slope)
{
    return slope == 0.0 || !std::isfinite(slope) ? 1.0 : slope;
}

}
