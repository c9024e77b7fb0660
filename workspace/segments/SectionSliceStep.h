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

// The finest step a section view moves by.
inline constexpr double kFinestSliceStep = 0.1;

// The step a section view moves by and counts its scroll positions in: the rounded spacing, except
// that a real spacing below 0.05 mm, which rounds to nothing, steps by the finest step, so that
// such a section can still be stepped through and its scroll positions stay finite. A spacing that
// is not a positive finite number steps by nothing.
inline double SliceStep(double sliceSpacing)
{
    if (!std::isfinite(sliceSpacing) || sliceSpacing <= 0.0)
        return 0.0;
    const double rounded = RoundedSliceSpacing(sliceSpacing);
    return rounded == 0.0 ? kFinestSliceStep : rounded;
}
