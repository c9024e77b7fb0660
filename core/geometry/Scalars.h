#pragma once

namespace zolib {

double DegToRad(double degrees);
// Rounds half away from zero to a multiple of 1/factor, in place; returns the result.
double RoundToPrecision(double& value, double factor);
// Centre of pixel i.
double PixelCenter(int i);

}
