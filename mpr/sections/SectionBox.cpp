/*
 * Expands two opposite corners into the eight of the box, and from them finds where a plane
 * crosses the edges and how far the box spans along a normal. CutBoxEdges addresses corners by
 * index, so its edge table and the order in BoxCorners must change together.
 */
#include "mpr/sections/SectionBox.h"

#include "core/geometry/Line3.h"

#include <algorithm>

namespace mpr {

std::array<zolib::Point3, 8> BoxCorners(const zolib::Point3& a, const zolib::Point3& b)
{
    return {zolib::Point3{a.x, a.y, a.z},
            {b.x, a.y, a.z},
            {a.x, b.y, a.z},
            {b.x, b.y, a.z},
            {a.x, a.y, b.z},
            {b.x, a.y, b.z},
            {a.x, b.y, b.z},
            {b.x, b.y, b.z}};
}

std::vector<zolib::Point3> CutBoxEdges(const zolib::Plane& plane, const zolib::Point3& first,
                                       const zolib::Point3& second)
{
    // Corner pairs that differ in one bit of the corner numbering: four edges along x, four
    // along y, four along z.
    static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                          {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    const std::array<zolib::Point3, 8> corners = BoxCorners(first, second);
    std::vector<zolib::Point3> cuts;
    for (const auto& edge : kEdges) {
        const zolib::Line3 line(corners[edge[0]], corners[edge[1]]);
        zolib::Point3 point;
        // The intersection is with the unbounded line, so the segment test drops hits beyond the
        // edge's ends. A plane through a corner can yield that point once for each edge meeting
        // there, so callers must accept duplicates.
        if (plane.IntersectLine(line, point) == zolib::Plane::kOnePoint && line.IsPointWithinSegment(point, 0.0))
            cuts.push_back(point);
    }
    return cuts;
}

void BoxDepthRange(const zolib::Point3& normal, const zolib::Point3& first, const zolib::Point3& second,
                   double& minimum, double& maximum)
{
    bool any = false;
    for (const zolib::Point3& corner : BoxCorners(first, second)) {
        const double depth = zolib::Point3::Dot(normal, corner);
        // The first corner overwrites both outputs, so their incoming values don't count. Normal
        // (0, -1, 0) over y from 0 to 10 gives -10 to 0.
        minimum = any ? std::min(minimum, depth) : depth;
        maximum = any ? std::max(maximum, depth) : depth;
        any = true;
    }
}

}
