#include "measurements/objects/RectangleStatistics.h"

#include "measurements/MeasurementValues.h"

namespace measurements {

// Stub: the rectangle helper writes the body.
void ComputeRectangleStatistics(const PixelStatisticsFrame&, zolib::Point2&, zolib::Point2&, std::int32_t, std::int32_t,
                                double, double, RectangleStatistics& out)
{
    out = RectangleStatistics{kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue,
                              kMissingMeasurementValue, kMissingMeasurementValue, kMissingMeasurementValue};
}

}
