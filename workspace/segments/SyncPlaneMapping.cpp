/*
 * Carries planes between two series by way of the correlation found for them, and shifts a plane
 * along a manual link without any correlation. Both carrying functions compute into locals, check
 * the result and only then write to the caller's objects, so a refusal leaves the arguments as
 * they were.
 */
#include "workspace/segments/SyncPlaneMapping.h"

#include "core/geometry/Plane.h"
#include "objectmodel/CorrelationBase_C.h"
#include "workspace/segments/SectionPlanes.h"
#include "workspace/segments/SegmentCorrelation.h"

#include <cmath>

namespace {

bool IsFinitePlane(const zolib::Plane& plane)
{
    return std::isfinite(plane.A()) && std::isfinite(plane.B()) && std::isfinite(plane.C()) && std::isfinite(plane.D());
}

// A plane that can still be matched against: finite, with a non-zero normal.
bool IsUsablePlane(const zolib::Plane& plane)
{
    // One finite check on the length covers all three components, since a NaN or an infinity in
    // any of them makes the length non-finite too.
    const double length = std::hypot(plane.A(), plane.B(), plane.C());
    return std::isfinite(length) && length > 0.0 && std::isfinite(plane.D());
}

// An absent point passes, so callers can check optional corners without testing for null first.
bool IsFinitePoint(const zolib::Point3* point)
{
    return !point || (std::isfinite(point->x) && std::isfinite(point->y) && std::isfinite(point->z));
}

}

bool CarryPlaneBetweenSeries(const odm::Series* from, const odm::Series* to, zolib::Plane& plane)
{
    const auto correlation = FindSegmentCorrelation(from, to);
    if (!correlation)
        return false;
    const zolib::Plane carried = correlation->MapPlane(plane);
    if (!IsUsablePlane(carried))
        return false;
    plane = carried;
    return true;
}

bool CarrySectionPlaneBetweenSeries(const odm::Series* from, const odm::Series* to, zolib::Plane& plane,
                                    zolib::Point3* first, zolib::Point3* second)
{
    const auto correlation = FindSegmentCorrelation(from, to);
    if (!correlation)
        return false;
    zolib::Plane carried = plane;
    zolib::Point3 firstCarried = first ? *first : zolib::Point3();
    zolib::Point3 secondCarried = second ? *second : zolib::Point3();
    // The transform works on the copies, and a corner the caller left out stays null for it as
    // well.
    zolib::Point3* firstOut = first ? &firstCarried : nullptr;
    zolib::Point3* secondOut = second ? &secondCarried : nullptr;
    TransformSectionPlane(correlation, carried, firstOut, secondOut);
    if (!IsFinitePlane(carried) || !IsFinitePoint(firstOut) || !IsFinitePoint(secondOut))
        return false;
    plane = carried;
    if (first)
        *first = firstCarried;
    if (second)
        *second = secondCarried;
    return true;
}

zolib::Plane MoveAlongManualLink(const zolib::Plane& normal, const zolib::Plane& link, const zolib::Plane& primary,
                                 const zolib::Plane& reference)
{
    // Of `normal` only the direction is used; its own D is ignored. With link D -40, primary D -25
    // and reference D -20 the result is -45: the primary lies 5 beyond the reference, so position
    // 40 moves to 45.
    return zolib::Plane(normal.A(), normal.B(), normal.C(), link.D() + primary.D() - reference.D());
}
