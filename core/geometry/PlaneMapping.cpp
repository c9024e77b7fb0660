/*
 * Fits a pair of affine maps, one per direction, between image coordinates placed at z = 0 and a
 * plane in space. The mapping methods do not look at m_valid, so callers must have had a
 * successful Setup first. Polygons are mapped vertex by vertex through the point version.
 */
#include "core/geometry/PlaneMapping.h"

#include "core/geometry/Polygon.h"
#include "core/geometry/Polygon3.h"

namespace zolib {

namespace {
// One unit along the plane normal corresponds to this much of the third image coordinate.
constexpr double kNormalScale = 10.0;
}

PlaneMapping::PlaneMapping() = default;

bool PlaneMapping::Setup(const Point2& p0, const Point2& p1, const Point2& p2, const Point3& q0, const Point3& q1,
                         const Point3& q2)
{
    if (Point2::AreCollinear(p0, p1, p2) || Point3::AreCollinear(q0, q1, q2))
        return false;
    const Point3 n = Point3::Cross(q1 - q0, q2 - q0).Normalized();
    // Three pairs fix the map only within the plane. A fourth, one unit off it along the normal
    // and matched with a point kNormalScale above p0, settles the remaining direction.
    const Point3 q3 = q0 + n;
    const Point3 s0(p0.x, p0.y, 0.0);
    const Point3 s1(p1.x, p1.y, 0.0);
    const Point3 s2(p2.x, p2.y, 0.0);
    const Point3 s3(p0.x, p0.y, kNormalScale);
    if (!m_imageToSpace.SetFromPointPairs({s0, q0}, {s1, q1}, {s2, q2}, {s3, q3}))
        return false;
    m_plane = Plane(q0, q1, q2);
    // The reverse fit uses the same correspondences; the forward fit succeeding decides.
    (void)m_spaceToImage.SetFromPointPairs({q0, s0}, {q1, s1}, {q2, s2}, {q3, s3});
    m_valid = true;
    return true;
}

Point3 PlaneMapping::ImageToSpace(const Point2& p) const
{
    return m_imageToSpace.TransformPoint2(p);
}

Point2 PlaneMapping::SpaceToImage(const Point3& p) const
{
    const Point3 mapped = m_spaceToImage.TransformPoint(m_plane.ProjectPoint(p));
    return {mapped.x, mapped.y};
}

bool PlaneMapping::SpaceToImage(const Polygon3& source, Polygon& result) const
{
    // Cleared first, so an empty source gives an empty result.
    result.Clear();
    for (int i = 0; i < source.GetSize(); ++i)
        result.AddPoint(SpaceToImage(source.GetPoint(i)));
    result.SetHole(source.IsHole());
    return source.IsHole();
}

}
