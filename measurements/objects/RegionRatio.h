#pragma once
// The ratio of one statistic of region A to the same statistic of region B, both on one image and
// in the values the view shows, with the rules of the image's pixel-value units.
#include <cstdint>

namespace odm {
class SuvConverter;
}

namespace measurements {

// a / b for the region value key (kRegionAreaKey ... kRegionDeviationKey): 1 when they differ by
// less than 1e-6, kMissingMeasurementValue when either is missing or not finite, or when one of
// them is 0. For the pixel values, with `units` (the image's value converter on the view; null:
// none) holding a unit: Hounsfield units are counted from air (-1000) up, the deviation, a
// spread, as it is, and a value below air gives no ratio; SUV values are scaled by the factor.
double ComputeRegionRatio(std::int32_t key, double a, double b, odm::SuvConverter* units);

}
