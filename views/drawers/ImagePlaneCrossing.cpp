#include "views/drawers/ImagePlaneCrossing.h"

#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <algorithm>
#include <cmath>

namespace views {

namespace {

// The plane's own segment test: an end this close counts as on the plane, ends whose distances
// multiply to this much lie on one side, and a direction whose slope towards the normal is at most
// 1e-6 (an edge of at least 1e-5 mm) is parallel.
constexpr double kOnPlane = 1e-4;
constexpr double kSameSide = 1e-6;
constexpr double kSteepEnough = 1e-12;
constexpr double kShortestEdge = 1e-10;
}

bool IsCrossableImage(const odm::Image* image)
{
    if (image == nullptr || image->IsLocalizer())
        return false;
    const ImagePlaneGeometry* geometry = image->GetPlaneGeometry();
    return geometry != nullptr && geometry->IsValid();
}

std::optional<std::array<zolib::Point3, 4>> ImageCornersInView(const ImagePlaneGeometry& geometry,
                                                               const odm::CorrelationBase_C* correlation)
{
    if (!geometry.IsValid())
        return std::nullopt;
    // A geometry read from a file with parallel or zero direction cosines has no plane to lie in.
    const zolib::Point3 normal = geometry.GetPlane().GetNormal();
    if (!normal.IsFinite() || (normal.x == 0 && normal.y == 0 && normal.z == 0))
        return std::nullopt;
    // The map is affine: the fourth corner completes the parallelogram of the other three.
    const zolib::Point3 origin = geometry.ImageToPatient({0, 0});
    const zolib::Point3 down = geometry.ImageToPatient({0, 1});
    const zolib::Point3 across = geometry.ImageToPatient({1, 0});
    std::array<zolib::Point3, 4> corners{origin, down, across, down + across - origin};
    for (zolib::Point3& corner : corners) {
        if (correlation != nullptr)
            corner = correlation->MapPoint(corner);
        if (!corner.IsFinite())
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
    // Each corner's distance is needed by two edges: measured once, and an edge that plainly
    // crosses the plane is met by interpolating them. Edges ending on the plane, lying in it or
    // nearly parallel to it are met by the plane's own segment test, which decides them.
    std::array<double, 4> distances;
    for (std::size_t i = 0; i < corners.size(); ++i)
        distances[i] = plane.SignedDistance(corners[i]);
    std::array<zolib::Point3, 2> met;
    int count = 0;
    for (const auto& [from, to] : kEdges) {
        const double e1 = distances[static_cast<std::size_t>(from)];
        const double e2 = distances[static_cast<std::size_t>(to)];
        const zolib::Point3& p1 = corners[static_cast<std::size_t>(from)];
        const zolib::Point3& p2 = corners[static_cast<std::size_t>(to)];
        zolib::Point3 point = p1;
        if (std::fabs(e1) >= kOnPlane && std::fabs(e2) >= kOnPlane && e1 * e2 >= kSameSide)
            continue;
        const zolib::Point3 edge = p2 - p1;
        const double lengthSquared = zolib::Point3::Dot(edge, edge);
        const bool plainCrossing = std::fabs(e1) >= kOnPlane && std::fabs(e2) >= kOnPlane &&
                                   (e2 - e1) * (e2 - e1) > kSteepEnough * std::max(lengthSquared, kShortestEdge);
        if (plainCrossing)
            point = p1 + edge * (e1 / (e1 - e2));
        else if (plane.IntersectSegment(p1, p2, point) == zolib::Plane::kNone)
            continue;
        // An edge lying in the plane makes its neighbours end on it too, so the count passes two
        // and its own point is never used.
        if (count < 2)
            met[static_cast<std::size_t>(count)] = point;
        ++count;
    }
    if (count != 2)
        return std::nullopt;
    return std::pair{met[0], met[1]};
}

}
