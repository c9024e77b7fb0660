#pragma once
// The volume box as the sections see it: its eight corners from two opposite ones, where a plane
// cuts its twelve edges, and the range of depths along a normal that it spans.
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"

#include <array>
#include <vector>

namespace mpr {

// The corners of the axis-parallel box spanned by two opposite corners; corner i takes x from the
// second corner when bit 0 of i is set, y when bit 1 is, z when bit 2 is.
std::array<zolib::Point3, 8> BoxCorners(const zolib::Point3& first, const zolib::Point3& second);

// The points where the plane meets the twelve edges of that box, one per edge that it meets in
// exactly one point lying on the edge (the distances to the edge's ends add up to at most its
// length plus 0.0002). Edges that lie in the plane count as not cut. Empty when the plane misses
// the box.
std::vector<zolib::Point3> CutBoxEdges(const zolib::Plane& plane, const zolib::Point3& first,
                                       const zolib::Point3& second);

// The smallest and largest value of normal . corner over the eight corners of that box.
void BoxDepthRange(const zolib::Point3& normal, const zolib::Point3& first, const zolib::Point3& second,
                   double& minimum, double& maximum);

}
