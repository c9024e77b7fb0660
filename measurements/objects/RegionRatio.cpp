#include "measurements/objects/RegionRatio.h"

#include "measurements/MeasurementValues.h"
#include "measurements/objects/RegionValueKeys.h"
#include "objectmodel/SuvConverter.h"

#include <cmath>

namespace measurements {
namespace {

bool IsValue(double value)
{
    return std::isfinite(value) && value != kMissingMeasurementValue;
}

bool HasUnit(const odm::SuvConverter& units)
{
    return units.GetRescaleTypeUnit().IsSet() || units.GetUnitsUnit().IsSet() || units.GetSuvUnit().IsSet();
}

// The values moved onto a scale where their quotient means something; false when it has none.
bool ToRatioScale(std::int32_t key, odm::SuvConverter& units, double& a, double& b)
{
    const std::int32_t shown = units.GetChosenUnit().kind;
    const bool hounsfield =
        shown == odm::SuvConverter::kHu ||
        (shown == odm::SuvConverter::kNone && units.GetRescaleTypeUnit().kind == odm::SuvConverter::kHu);
    if (hounsfield) {
        // Air is -1000: positions count from it, a spread is none and keeps its value.
        if (key != kRegionDeviationKey) {
            a += 1000.0;
            b += 1000.0;
        }
        return a >= 0.0 && b >= 0.0;
    }
    if (shown == odm::SuvConverter::kSuv) {
        // Without a factor the view shows the values as they are, and so are they compared.
        const double factor = units.GetFactor();
        if (factor == 0.0 || !std::isfinite(factor))
            return true;
        a *= factor;
        b *= factor;
    }
    return true;
}

}

double ComputeRegionRatio(std::int32_t key, double a, double b, odm::SuvConverter* units)
{
    // Checked before any shift or scale, which would make a missing value pass for a number.
    if (!IsValue(a) || !IsValue(b))
        return kMissingMeasurementValue;
    const bool pixelValue = key >= kRegionMinimumKey && key <= kRegionDeviationKey;
    if (pixelValue && units != nullptr && HasUnit(*units)) {
        units->Evaluate();
        if (!ToRatioScale(key, *units, a, b) || !IsValue(a) || !IsValue(b))
            return kMissingMeasurementValue;
    }
    if (std::fabs(a - b) < 1e-6)
        return 1.0;
    if (a == 0.0 || b == 0.0)
        return kMissingMeasurementValue;
    const double ratio = a / b;
    return std::isfinite(ratio) ? ratio : kMissingMeasurementValue;
}

}
