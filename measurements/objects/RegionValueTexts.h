#pragma once
// What a region measurement (a box, an ellipse or a density area) writes of its values: the four
// pixel values converted from their stored form into the values the view shows, with their texts
// and unit, the value label with area, perimeter and those values, each behind its value switch,
// and the pieces of the short text of its area.
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "measurements/MeasurementValues.h"

#include <cstdint>
#include <string>

class CBaseView;
class CMeasurement;
class ImagePlaneGeometry;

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

// The value label's text without the white space at its ends (its lines each begin a line of
// their own).
std::wstring TrimWhiteSpace(const std::wstring& text);
// An area's unit from the length unit: pixels stay "px", any other gets its square sign.
std::wstring SquareUnitOf(const std::wstring& lengthUnit);
// The short text of an area, "%.2lf %ls" with the area and its unit.
std::wstring FormatAreaText(double area, const std::wstring& unit);
// The short text of an area that needs no counting: empty while the measurement is being drawn
// (hit flag kHitCreating), else group 0's stored area (key 0) in the measurement's own length unit
// squared. False, the text as it was, while the area is still to be worked out (none above 0).
bool GetAreaTextWithoutCounting(const CMeasurement& measurement, std::int32_t flags, std::wstring& text);
// A stored point in normalised coordinates of the geometry; a point on an image without one is
// kept in those coordinates already.
zolib::Point2 NormalisedPoint(const ImagePlaneGeometry* geometry, const zolib::Point3& point);
}
