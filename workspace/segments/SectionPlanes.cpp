/*
 * Making and snapping read one table of normals, so a snapped plane has exactly the normal of a
 * made one, up to sign; carrying a plane through a correlation does not snap it.
 */
#include "workspace/segments/SectionPlanes.h"

#include "objectmodel/CorrelationBase_C.h"

#include <cmath>

namespace {

// How far each component of a normal may lie from a standard normal to be snapped to it.
constexpr double kSnapDistance = 0.01;

// The standard normals of orientations 1 (axial), 2 (sagittal) and 3 (coronal).
constexpr zolib::Point3 kStandardNormals[] = {{0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}, {0.0, -1.0, 0.0}};

bool IsWithinSnapDistance(const zolib::Point3& a, const zolib::Point3& b)
{
    // The bound is inclusive, and a NaN component fails its comparison, so such a normal is never
    // snapped.
    return std::fabs(a.x - b.x) <= kSnapDistance && std::fabs(a.y - b.y) <= kSnapDistance &&
           std::fabs(a.z - b.z) <= kSnapDistance;
}

}

zolib::Plane MakeStandardSectionPlane(std::int32_t orientation, const zolib::Point3& point)
{
    switch (orientation) {
    case 1:
        return zolib::Plane{point, kStandardNormals[0]};
    case 2:
        return zolib::Plane{point, kStandardNormals[1]};
    case 3:
        return zolib::Plane{point, kStandardNormals[2]};
    default:
        return {};
    }
}

zolib::Plane SnapToStandardPlane(const zolib::Plane& plane)
{
    const zolib::Point3 normal = plane.GetNormal();
    for (const zolib::Point3& standard : kStandardNormals) {
        // Both signs are tried so that a reversed normal keeps its direction: (0, 0.004, -1)
        // becomes (0, 0, -1), not (0, 0, 1).
        for (const double sign : {1.0, -1.0}) {
            const zolib::Point3 snapped = standard * sign;
            // With D = -50, normal (0.006, 0, 1) gives the point (0.3, 0, 50) and the normal (0,
            // 0, 1).
            if (IsWithinSnapDistance(normal, snapped))
                return zolib::Plane(normal * -plane.D(), snapped);
        }
    }
    return plane;
}

void TransformSectionPlane(const utility::intrusive_ptr<odm::CorrelationBase_C>& correlation, zolib::Plane& plane,
                           zolib::Point3* first, zolib::Point3* second)
{
    if (!correlation)
        return;
    plane = correlation->MapPlane(plane);
    if (first)
        *first = correlation->MapPoint(*first);
    if (second)
        *second = correlation->MapPoint(*second);
}
