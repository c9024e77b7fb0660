#include "measurements/objects/RegionStatistics.h"

#include "measurements/MeasurementValues.h"

// Placeholder body.
namespace measurements {

void ComputeRegionStatistics(const PixelStatisticsFrame&, const zolib::Bitmap*, std::int32_t, std::int32_t,
                             std::int32_t, std::int32_t, double, double, RegionStatistics& out)
{
    out = {kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue,
           kMissingMeasurementValue};
}

}
