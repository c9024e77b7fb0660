#include "views/drawers/ImagePlaneCrossing.h"

#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <cmath>

namespace views {

namespace {

bool IsFinite(const zolib::Point3& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

}

std::optional<std::array<zolib::Point3, 4>> ImageCornersInView(const ImagePlaneGeometry& geometry,
                                                               const odm::CorrelationBase_C* correlation)
{
    if (!geometry.IsValid())
        return std::nullopt;
    // A geometry read from a file with parallel or zero direction cosines has no plane to lie in.
    const zolib::Point3 normal = geometry.GetPlane().GetNormal();
    if (!IsFinite(normal) || (normal.x == 0 && normal.y == 0 && normal.z == 0))
        return std::nullopt;
    static constexpr std::array<zolib::Point2, 4> kCorners{zolib::Point2{0, 0}, zolib::Point2{0, 1},
                                                           zolib::Point2{1, 0}, zolib::Point2{1, 1}};
    std::array<zolib::Point3, 4> corners;
    for (std::size_t i = 0; i < kCorners.size(); ++i) {
        corners[i] = geometry.ImageToPatient(kCorners[i]);
        if (correlation != nullptr)
            corners[i] = correlation->MapPoint(corners[i]);
        if (!IsFinite(corners[i]))
            return std::nullopt;
    }
    return corners;
}

std::optional<std::pair<zolib::Point3, zolib::Point3>> CrossCornersWithPlane(
    const std::array<zolib::Point3, 4>& corners, const zolib::Plane& plane)
{
    // Corner indices: 0 (0,0), 1 (0,1), 2 (1,0), 3 (1,1).
    static constexpr std::array<std::pair<int, int>, 4> kEdges{std::pair{0, 1}, std::pair{0, 2}, std::pair{3, 1},
                                                               std::pair{3, 2}};
    std::array<zolib::Point3, 2> met;
    int count = 0;
    for (const auto& [from, to] : kEdges) {
        zolib::Point3 point = corners[from];
        if (plane.IntersectSegment(corners[from], corners[to], point) == zolib::Plane::kNone)
            continue;
        // An edge lying in the plane makes its neighbours end on it too, so the count passes two
        // and its own point is never used.
        if (count < 2)
            met[count] = point;
        ++count;
    }
    if (count != 2)
        return std::nullopt;
    return std::pair{met[0], met[1]};
}

}
