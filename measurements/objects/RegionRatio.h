#pragma once
// The ratio of one statistic of region A to the same statistic of region B, both on one image and
// in the values the view shows, with the rules of the image's pixel-value units; and the label
// line of a ratio that is not known.
#include <cstdint>
#include <string>
#include <string_view>

namespace odm {
class SuvConverter;
}

namespace measurements {

// a / b for the region value key (kRegionAreaKey ... kRegionDeviationKey): 1 when they differ by
// less than 1e-6, kMissingMeasurementValue when either is missing or not finite, or when one of
// them is 0. For the pixel values, with `units` (the image's value converter on the view; null:
// none) holding a unit: Hounsfield units are counted from air (-1000) up, the deviation, a
// spread, as it is, and a value below air gives no ratio; SUV values are scaled by the factor
// when there is one.
double ComputeRegionRatio(std::int32_t key, double a, double b, odm::SuvConverter* units);

// A label line that takes a ratio as a number and its unit ("%.2lf %s", given 100 x the ratio and
// "%"), for a ratio not known: "???" stands where the number would. The conversion that takes the
// first argument is the number's; when it takes no number, the number is not shown, and the line
// reads as it would with any number.
std::wstring FormatUnknownRatio(std::wstring_view format);
}
