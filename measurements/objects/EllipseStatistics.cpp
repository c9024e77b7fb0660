// Placeholder until the statistics land: every output undefined.
#include "measurements/objects/EllipseStatistics.h"

#include "measurements/MeasurementValues.h"

namespace measurements {

void ComputeEllipseStatistics(const EllipseStatisticsFrame&, zolib::Point2&, zolib::Point2&, std::int32_t, std::int32_t,
                              double, double, EllipseStatistics& out)
{
    out = EllipseStatistics{kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue,
                            kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue};
}

}
