/*
 * Small numeric helpers for angles, rounding and pixel positions.
 */
#include "core/geometry/Scalars.h"

#include <cmath>

namespace zolib {

double DegToRad(double degrees)
{
    return (degrees + degrees) * 3.141592653589793 / 360.0;
}

// Halves move away from zero: -1.25 with factor 10 becomes -1.3.
double RoundToPrecision(double& value, double factor)
{
    const double sign = value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0);
    value = sign * std::floor(std::fabs(value) * factor + 0.5) / factor;
    return value;
}

double PixelCenter(int i)
{
    return static_cast<double>(i) + 0.5;
}

}
