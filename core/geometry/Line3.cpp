/*
 * Measures points and other lines against a line in space, using its unit direction and the two
 * points it was built from. Point queries go through ProjectPoint, and both line-to-line queries
 * share FeetOfPerpendicular, each with its own answer for parallel lines.
 */
#include "core/geometry/Line3.h"

#include "core/geometry/Plane.h"

namespace zolib {

namespace {
constexpr double kOnLine = 1e-4;
constexpr double kSegmentSlack = 0.00019999999999999998;
}

Line3::Line3(const Point3& a, const Point3& b) : m_a(a), m_b(b), m_direction((b - a).Normalized()) {}

Point3 Line3::ProjectPoint(const Point3& p) const
{
    return m_a + m_direction * Point3::Dot(p - m_a, m_direction);
}

double Line3::DistanceToPoint(const Point3& p) const
{
    return Point3::Distance(p, ProjectPoint(p));
}

bool Line3::ContainsPoint(const Point3& p) const
{
    return DistanceToPoint(p) <= kOnLine;
}

bool Line3::IsPointWithinSegment(const Point3& p, double tolerance) const
{
    return Point3::Distance(p, m_a) + Point3::Distance(p, m_b) <=
           Point3::Distance(m_a, m_b) + kSegmentSlack + tolerance;
}

bool Line3::IsPointOnSegment(const Point3& p, double tolerance) const
{
    // The sum test alone lets points through sideways: on a segment of length 10 a point 0.03 off
    // the middle gives about 10.00018 and passes. ContainsPoint limits that offset to 1e-4.
    return ContainsPoint(p) && IsPointWithinSegment(p, tolerance);
}

bool Line3::FeetOfPerpendicular(const Line3& other, Point3& onOther, Point3& onThis) const
{
    // This must come first, since parallel directions have a zero cross product and leave the
    // plane without a normal.
    if (Point3::IsParallel(other.m_direction, m_direction))
        return false;
    // The plane through this line that holds the common perpendicular cuts the other line at
    // its point closest to this one.
    const Point3 perpendicular = Point3::Cross(other.m_direction, m_direction);
    const Point3 normal = Point3::Cross(perpendicular, m_direction);
    const Plane plane(m_a, normal);
    // The other line is not parallel to this one here, so it cannot lie along the plane and has a
    // single crossing point.
    plane.IntersectLine(other, onOther);
    onThis = ProjectPoint(onOther);
    return true;
}

double Line3::DistanceToLine(const Line3& other) const
{
    Point3 onOther;
    Point3 onThis;
    // Parallel lines are equally far apart everywhere, so one point of the other line is enough.
    if (!FeetOfPerpendicular(other, onOther, onThis))
        return DistanceToPoint(other.m_a);
    return Point3::Distance(onOther, onThis);
}

double Line3::ClosestPoints(const Line3& other, Point3& middle, Point3* footOnOther, Point3* footOnThis) const
{
    Point3 onOther;
    Point3 onThis;
    // A distance is never negative, so -1 tells parallel lines apart from crossing ones, which
    // give about 0.
    if (!FeetOfPerpendicular(other, onOther, onThis))
        return -1.0;
    middle = (onOther + onThis) * 0.5;
    if (footOnOther)
        *footOnOther = onOther;
    if (footOnThis)
        *footOnThis = onThis;
    return Point3::Distance(onOther, onThis);
}

}
