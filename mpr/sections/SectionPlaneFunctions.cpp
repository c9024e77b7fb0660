/*
 * Carries section planes through a point mapping and snaps screen lines to whole pixels.
 * TransformSectionPlane rebuilds the plane from three mapped points and aligns it afterwards,
 * because the sign of the rebuilt normal depends on where those points land. SnapLineToPixelGrid
 * handles nearly axis-parallel lines apart, so that flooring the ends separately can't tilt them.
 */
#include "mpr/sections/SectionPlaneFunctions.h"

#include "mpr/sections/SectionOrientation.h"
#include "objectmodel/CorrelationBase_C.h"

#include <cmath>

namespace mpr {
namespace {

constexpr double kPixelTolerance = 1e-4;

// One coordinate of a line parallel to an axis: the common value both ends take.
void SnapCommon(double& a, double& b)
{
    const double roundedA = std::round(a);
    const double roundedB = std::round(b);
    if (std::fabs(a - roundedA) < kPixelTolerance) {
        a = b = roundedA;
    } else if (std::fabs(b - roundedB) < kPixelTolerance) {
        a = b = roundedB;
    } else {
        // Neither end is within the tolerance of a whole number and the ends differ by less than
        // it, so no whole number lies between them and both floors agree: 12.39998 and 12.40003
        // give 12.
        a = std::floor(a);
        b = std::floor(b);
    }
}

double FloorWithTolerance(double value)
{
    // The tolerance keeps 6.99995 from dropping to 6: it becomes 7.00005 and floors to 7, while
    // 6.9998 still gives 6.
    return std::floor(value + kPixelTolerance);
}

}

void TransformSectionPlane(const utility::intrusive_ptr<odm::CorrelationBase_C>& correlation, zolib::Plane& plane,
                           zolib::Point3* firstVector, zolib::Point3* secondVector)
{
    if (!correlation)
        return;
    zolib::Point3 base;
    zolib::Point3 first;
    zolib::Point3 second;
    plane.GetThreePoints(base, first, second);
    const bool vectorsGiven = firstVector != nullptr && secondVector != nullptr;
    // One vector alone counts as none. The two must be non-zero and not parallel, or the three
    // points span no plane.
    if (vectorsGiven) {
        first = base + *firstVector;
        second = base + *secondVector;
    }
    const zolib::Point3 mappedBase = correlation->MapPoint(base);
    const zolib::Point3 mappedFirst = correlation->MapPoint(first);
    const zolib::Point3 mappedSecond = correlation->MapPoint(second);
    plane = zolib::Plane(mappedBase, mappedFirst, mappedSecond);
    AlignPlaneNormal(plane);
    if (vectorsGiven) {
        *firstVector = (mappedFirst - mappedBase).Normalized();
        *secondVector = (mappedSecond - mappedBase).Normalized();
    }
}

void SnapLineToPixelGrid(zolib::Point2& first, zolib::Point2& second)
{
    if (std::fabs(first.x - second.x) < kPixelTolerance) {
        SnapCommon(first.x, second.x);
        first.y = FloorWithTolerance(first.y);
        second.y = FloorWithTolerance(second.y);
    } else if (std::fabs(first.y - second.y) < kPixelTolerance) {
        SnapCommon(first.y, second.y);
        first.x = FloorWithTolerance(first.x);
        second.x = FloorWithTolerance(second.x);
    } else {
        first.x = FloorWithTolerance(first.x);
        first.y = FloorWithTolerance(first.y);
        second.x = FloorWithTolerance(second.x);
        second.y = FloorWithTolerance(second.y);
    }
}

}
