#pragma once
// The rescale slope the value conversions of a view divide and multiply by.
#include <cmath>

namespace views {

// Files with a rescale slope of 0 exist; the pixel pipeline reads them with slope 1, and so do
// the conversions, instead of dividing by zero.
inline double UsableSlope(double slope)
{
    return slope == 0.0 || !std::isfinite(slope) ? 1.0 : slope;
}

}
