/*
 * Answers distance, containment and intersection questions for a line that is also a segment. The
 * constructor stores both points and a unit direction, and no method here changes them later.
 * ProjectPoint supplies the foot for the distance tests, which treat the line as infinite; the
 * segment tests then compare that foot, or the point itself, with the stored ends. Intersect works
 * on unit directions, while IntersectSegment uses the raw end points so that its parameters are
 * fractions of the segments.
 */
#include "core/geometry/Line2.h"

#include <algorithm>
#include <cmath>

namespace zolib {

namespace {
constexpr double kMinDirection = 1e-6;
constexpr double kOnLine = 1e-4;
// The doubles just below 0.0002 and 1e-4: slack of the segment tests.
constexpr double kSegmentSlack = 0.00019999999999999998;
constexpr double kNearEnd = 9.999999999999999e-05;
constexpr double kParallel = 1e-6;
}

Line2::Line2(const Point2& a, const Point2& b) : m_a(a), m_b(b), m_direction(b - a)
{
    m_direction.Normalize();
}

Point2 Line2::PointAtX(double x) const
{
    // Solves A.x + t d.x = x for t. With A = (0, 0) and B = (3, 4) the direction is (0.6, 0.8), so
    // x = 6 gives t = 10 and the point (6, 8). A line that is nearly vertical returns A, whose x
    // may differ from the one asked for.
    if (std::fabs(m_direction.x) > kMinDirection)
        return PointAt((x - m_a.x) / m_direction.x);
    return m_a;
}

Point2 Line2::PointAtY(double y) const
{
    if (std::fabs(m_direction.y) > kMinDirection)
        return PointAt((y - m_a.y) / m_direction.y);
    return m_a;
}

Point2 Line2::ProjectPoint(const Point2& p) const
{
    // The dot product is the length along the line only because the direction has unit length.
    return m_a + m_direction * Point2::Dot(p - m_a, m_direction);
}

double Line2::DistanceToPoint(const Point2& p) const
{
    return Point2::Distance(p, ProjectPoint(p));
}

bool Line2::ContainsPoint(const Point2& p) const
{
    return DistanceToPoint(p) <= kOnLine;
}

double Line2::ParameterOf(const Point2& p) const
{
    if (!ContainsPoint(p))
        return 0.0;
    // Dividing by the larger component of the unit direction keeps the divisor at about 0.7 or
    // more.
    if (std::fabs(m_direction.x) > std::fabs(m_direction.y))
        return (p.x - m_a.x) / m_direction.x;
    return (p.y - m_a.y) / m_direction.y;
}

double Line2::SegmentDistanceSquared(const Point2& p, Point2* closest) const
{
    const Point2 q = ProjectPoint(p);
    const bool alongX = std::fabs(m_direction.x) >= std::fabs(m_direction.y);
    const double e = alongX ? m_a.x - q.x : m_a.y - q.y;
    const double f = alongX ? m_b.x - q.x : m_b.y - q.y;
    Point2 nearest;
    // Opposite signs put the foot strictly between the ends. With A.x = 0, B.x = 10 and a foot at
    // 12, e = -12 and f = -2, so the product is positive and B, the end with the smaller offset,
    // is taken.
    if (e * f < 0.0)
        nearest = q;
    else
        nearest = std::fabs(e) > std::fabs(f) ? m_b : m_a;
    if (closest)
        *closest = nearest;
    return Point2::DistanceSquared(p, nearest);
}

bool Line2::IsPointOnSegment(const Point2& p, double tolerance) const
{
    // A point on the line but d beyond an end adds 2d to the sum of distances, so with tolerance 0
    // the slack admits an overshoot of about 0.0001.
    return DistanceToPoint(p) <= tolerance &&
           Point2::Distance(p, m_a) + Point2::Distance(p, m_b) <=
               Point2::Distance(m_a, m_b) + kSegmentSlack + tolerance;
}

bool Line2::IsWithinSegment(const Point2& p) const
{
    // The ends need their own test because the sign products below are 0 there and the comparison
    // is strict.
    if (Point2::Distance(p, m_a) < kNearEnd || Point2::Distance(p, m_b) < kNearEnd)
        return true;
    if (std::fabs(m_direction.x) >= std::fabs(m_direction.y))
        return (m_a.x - p.x) * (m_b.x - p.x) < 0.0;
    return (m_a.y - p.y) * (m_b.y - p.y) < 0.0;
}

bool Line2::SegmentContains(const Point2& p) const
{
    return ContainsPoint(p) && IsWithinSegment(p);
}

bool Line2::IsNearSegment(const Point2& p, double tolerance) const
{
    return DistanceToPoint(p) <= tolerance && IsWithinSegment(p);
}

void Line2::GetCoefficients(double& a, double& b, double& c) const
{
    // (a, b) is a unit normal, so a x + b y + c is the signed distance of (x, y) from the line.
    a = m_direction.y;
    b = -m_direction.x;
    c = -(a * m_a.x + b * m_a.y);
}

double Line2::AngleTo(const Line2& other) const
{
    // The absolute value makes opposite directions equal; the cap stops rounding above 1 from
    // turning acos into NaN.
    return std::acos(std::min(1.0, std::fabs(Point2::Dot(m_direction, other.m_direction))));
}

bool Line2::Intersect(const Line2& other, Point2& point) const
{
    // A1 + t d1 = A2 + s d2, columns d1 and -d2.
    const Point2& d1 = m_direction;
    const Point2& d2 = other.m_direction;
    // For unit directions the magnitude of det is the sine of the angle between the lines, so the
    // limit does not depend on segment lengths.
    const double det = d1.x * (-d2.y) - (-d2.x) * d1.y;
    if (std::fabs(det) <= kParallel)
        return false;
    const Point2 r = other.m_a - m_a;
    const double t = (r.x * (-d2.y) - (-d2.x) * r.y) / det;
    point = PointAt(t);
    return true;
}

bool Line2::IntersectSegment(const Line2& other, Point2& point) const
{
    // A + t (B - A) = C + u (D - C) with t and u in [0, 1].
    const Point2 r = m_b - m_a;
    const Point2 s = other.m_b - other.m_a;
    const double denominator = r.x * s.y - r.y * s.x;
    if (denominator == 0)
        return false;
    const Point2 q = other.m_a - m_a;
    // For (0, 0)-(4, 0) and (1, -1)-(1, 1) the denominator is 8, t = 2 / 8 = 0.25 and u = 4 / 8 =
    // 0.5, so the segments meet at (1, 0).
    const double t = (q.x * s.y - q.y * s.x) / denominator;
    const double u = (q.x * r.y - q.y * r.x) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1)
        return false;
    point = m_a + r * t;
    return true;
}
}
