#pragma once
// What a region measurement (a box or a density area) writes of its values: the four pixel values
// converted from their stored form into the values the view shows, with their texts and unit, and
// the value label with area, perimeter and those values, each behind its value switch.
#include "measurements/MeasurementValues.h"

#include <string>

class CBaseView;
class CMeasurement;

namespace measurements {

// Stored pixel values (before rescale); kMissingMeasurementValue while undefined.
struct RegionPixelValues {
    double minimum;
    double maximum;
    double mean;
    double deviation;
};

// Keys 2 to 5 of the target. A slab cell's forced update measured the slice itself, whose values
// are converted through that slice's own rescale.
void StoreRegionPixelValues(CMeasurement& measurement, MeasurementValueMap& target, CBaseView* view, bool force,
                            const RegionPixelValues& values);
// One line per shown value; empty when the measurement is not shown on the view.
std::wstring BuildRegionValueLabel(CMeasurement& measurement, CBaseView* view, const MeasurementValueMap& values);

}
