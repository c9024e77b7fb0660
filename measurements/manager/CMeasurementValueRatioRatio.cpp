// The ratio of one statistic of the two regions, with the rules of their pixel-value units.
#include "measurements/manager/CMeasurementValueRatio.h"

#include "measurements/objects/RegionValueKeys.h"

#include <cmath>

// Named, so that the files batched with this one in a build keep their own helpers' names.
namespace valueratiounits {

using odm::SuvConverter;

// Hounsfield units run from -1000 (air): shifted by 1000 they are on a scale whose zero means
// something, so that a quotient of them does. A spread is no position on the scale and keeps its
// value.
bool ShiftHounsfield(int statistic, double& a, double& b)
{
    if (statistic != measurements::kRegionDeviationKey) {
        a += 1000.0;
        b += 1000.0;
    }
    return a >= 0.0 && b >= 0.0;
}

bool HasPixelValueUnits(const SuvConverter& units)
{
    return units.GetRescaleTypeUnit().IsSet() || units.GetUnitsUnit().IsSet();
}

// a and b in units that may be divided; false when the two regions' values do not compare.
bool ToComparableValues(int statistic, SuvConverter unitsA, SuvConverter unitsB, double& a, double& b)
{
    const bool hasA = HasPixelValueUnits(unitsA);
    const bool hasB = HasPixelValueUnits(unitsB);
    if (hasA != hasB)
        return false;
    if (!hasA)
        return true;
    const std::int32_t shownA = unitsA.GetChosenUnit().kind;
    if (shownA == unitsB.GetChosenUnit().kind && shownA != SuvConverter::kNone) {
        if (shownA == SuvConverter::kSuv) {
            a *= unitsA.GetFactor();
            b *= unitsB.GetFactor();
            return true;
        }
        return shownA != SuvConverter::kHu || ShiftHounsfield(statistic, a, b);
    }
    if (unitsA.GetRescaleTypeUnit().kind == SuvConverter::kHu && unitsB.GetRescaleTypeUnit().kind == SuvConverter::kHu)
        return ShiftHounsfield(statistic, a, b);
    return unitsA.GetUnitsUnit().kind == unitsB.GetUnitsUnit().kind;
}

// A value that is not finite is no value either: a region whose statistics went wrong gives no
// ratio rather than a number made of it.
bool IsValue(double value)
{
    return std::isfinite(value) && value != kMissingMeasurementValue;
}

}

double CMeasurementValueRatio::GetRatio(int statistic) const
{
    if (statistic < measurements::kRegionAreaKey || statistic > measurements::kRegionDeviationKey)
        return kMissingMeasurementValue;
    if (!m_a.statisticsValid || !m_b.statisticsValid || !m_a.units || !m_b.units)
        return kMissingMeasurementValue;
    double a = GetMeasurementValue(m_a.statistics, statistic);
    double b = GetMeasurementValue(m_b.statistics, statistic);
    // Checked before the units work on them: a missing value shifted or scaled would pass for a
    // number.
    if (!valueratiounits::IsValue(a) || !valueratiounits::IsValue(b))
        return kMissingMeasurementValue;
    if (statistic <= measurements::kRegionPerimeterKey) {
        if (m_a.unitText != m_b.unitText)
            return kMissingMeasurementValue;
    } else if (!valueratiounits::ToComparableValues(statistic, *m_a.units, *m_b.units, a, b) ||
               !valueratiounits::IsValue(a) || !valueratiounits::IsValue(b)) {
        return kMissingMeasurementValue;
    }
    if (std::fabs(a - b) < 1e-6)
        return 1.0;
    if (a != 0.0 && b != 0.0)
        return a / b;
    return kMissingMeasurementValue;
}
