#include "measurements/objects/RegionValueTexts.h"

// Placeholder bodies: the ellipse's pixel values and the box's value label move here.
namespace measurements {

void StoreRegionPixelValues(CMeasurement&, MeasurementValueMap&, CBaseView*, bool, const RegionPixelValues&) {}

std::wstring BuildRegionValueLabel(CMeasurement&, CBaseView*, const MeasurementValueMap&)
{
    return {};
}

}
