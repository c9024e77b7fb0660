// The standard-plane rule of the orthogonal linker's services.
#include "workspace/services/WorkspaceServices.h"

#include <cmath>

namespace {

// How far each component of a normal may lie from a standard normal to be snapped to it.
constexpr double kSnapDistance = 0.01;

// The standard normals of orientations 1 (axial), 2 (sagittal) and 3 (coronal).
constexpr zolib::Point3 kStandardNormals[] = {{0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}, {0.0, -1.0, 0.0}};

[[nodiscard]] bool IsWithinSnapDistance(const zolib::Point3& a, const zolib::Point3& b)
{
    return std::fabs(a.x - b.x) <= kSnapDistance && std::fabs(a.y - b.y) <= kSnapDistance &&
           std::fabs(a.z - b.z) <= kSnapDistance;
}

}

zolib::Plane WorkspaceServices::SnapToStandardPlane(const zolib::Plane& plane)
{
    const zolib::Point3 normal = plane.GetNormal();
    for (const zolib::Point3& standard : kStandardNormals) {
        for (const double sign : {1.0, -1.0}) {
            const zolib::Point3 snapped = standard * sign;
            if (IsWithinSnapDistance(normal, snapped))
                return zolib::Plane(normal * -plane.D(), snapped);
        }
    }
    return plane;
}
