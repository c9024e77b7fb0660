// The ratio of one statistic of the two regions, with the rules of their pixel-value units.
#include "measurements/manager/CMeasurementValueRatio.h"

// Stub: the value-ratio helper writes the body.
double CMeasurementValueRatio::GetRatio(int) const
{
    return kMissingMeasurementValue;
}
