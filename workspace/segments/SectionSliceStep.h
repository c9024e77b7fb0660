#pragma once
// The step of a section view along its normal: the series' slice spacing to the nearest tenth of
// a millimetre, so that the positions a user steps through and the thinnest slab read as round
// values.
#include <cmath>

// Halves round away from zero (0.25 mm steps by 0.3 mm); a spacing that is not a finite number
// steps by nothing.
inline double RoundedSliceSpacing(double sliceSpacing)
{
    return std::isfinite(sliceSpacing) ? std::round(sliceSpacing * 10.0) / 10.0 : 0.0;
}
