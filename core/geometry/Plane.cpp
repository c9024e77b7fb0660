/*
 * Builds, compares and intersects planes held as a unit normal and an offset. The constructors
 * normalise their input, which lets the other methods use SignedDistance as a length and compare
 * coefficients directly. Projection and the segment test end in IntersectLine, and the line shared
 * by two planes is found by adding a third plane and calling IntersectPlanes. Near-parallel and
 * in-plane cases are decided by the fixed absolute tolerances below, so the scale of the
 * coordinates matters where distances are compared.
 */
#include "core/geometry/Plane.h"

#include <cmath>

namespace zolib {

namespace {
constexpr double kParallel = 1e-6;
constexpr double kInPlane = 1e-6;
constexpr double kSegmentInPlane = 1e-4;
constexpr double kSameSide = 1e-6;
// About 1e15 below the largest double, which leaves room to multiply by a direction and add a
// point without overflowing to infinity.
constexpr double kFarAway = 1.7976931348623157e293;
constexpr double kSingular = 1e-6;
constexpr double kDefaultDirectionTolerance = 1e-4;

double Determinant3(const Point3& c0, const Point3& c1, const Point3& c2)
{
    return Point3::TripleProduct(c0, c1, c2);
}
}

// The points must not be collinear, as their cross product then has no direction. For (0, 0, 2),
// (1, 0, 2), (0, 1, 2) the normal is +z and d = -2, so (0, 0, 5) has signed distance 3.
Plane::Plane(const Point3& p0, const Point3& p1, const Point3& p2)
{
    const Point3 n = Point3::Cross(p1 - p0, p2 - p0).Normalized();
    m_a = n.x;
    m_b = n.y;
    m_c = n.z;
    m_d = -Point3::Dot(n, p1);
}

Plane::Plane(const Point3& point, const Point3& normal)
{
    const Point3 n = normal.Normalized();
    m_a = n.x;
    m_b = n.y;
    m_c = n.z;
    m_d = -Point3::Dot(n, point);
}

Plane::Plane(double a, double b, double c, double d)
{
    const double length = std::sqrt(a * a + b * b + c * c);
    m_a = a / length;
    m_b = b / length;
    m_c = c / length;
    // d is scaled with the normal to keep the same point set: 2z - 6 = 0 becomes z - 3 = 0.
    m_d = d / length;
}

double Plane::DistanceTo(const Point3& p) const
{
    return std::fabs(SignedDistance(p));
}

// The line runs along the normal, so the parallel case cannot arise and the result code is not
// needed.
Point3 Plane::ProjectPoint(const Point3& p) const
{
    Point3 foot;
    IntersectLine(Line3(p, p + GetNormal()), foot);
    return foot;
}

// Shifts the plane along its unchanged normal until SignedDistance(p) is 0: for z = 0 and p = (0,
// 0, 3), d becomes -3.
void Plane::PassThrough(const Point3& p)
{
    m_d -= SignedDistance(p);
}

void Plane::Negate()
{
    m_a = -m_a;
    m_b = -m_b;
    m_c = -m_c;
    m_d = -m_d;
}

bool Plane::operator==(const Plane& o) const
{
    return (m_a == o.m_a && m_b == o.m_b && m_c == o.m_c && m_d == o.m_d) ||
           (m_a == -o.m_a && m_b == -o.m_b && m_c == -o.m_c && m_d == -o.m_d);
}

// Orientation counts here, and a tolerance of 0 asks for exact equality.
bool Plane::IsEqual(const Plane& o, double tolerance) const
{
    return std::fabs(m_a - o.m_a) <= tolerance && std::fabs(m_b - o.m_b) <= tolerance &&
           std::fabs(m_c - o.m_c) <= tolerance && std::fabs(m_d - o.m_d) <= tolerance;
}

// The comparisons are strict, so a tolerance of 0 matches nothing, not even a plane with itself.
bool Plane::IsSamePlane(const Plane& p, const Plane& q, double tolerance)
{
    const bool same = std::fabs(p.m_a - q.m_a) < tolerance && std::fabs(p.m_b - q.m_b) < tolerance &&
                      std::fabs(p.m_c - q.m_c) < tolerance && std::fabs(p.m_d - q.m_d) < tolerance;
    const bool opposite = std::fabs(p.m_a + q.m_a) < tolerance && std::fabs(p.m_b + q.m_b) < tolerance &&
                          std::fabs(p.m_c + q.m_c) < tolerance && std::fabs(p.m_d + q.m_d) < tolerance;
    return same || opposite;
}

bool Plane::HasOppositeNormal(const Plane& o, double tolerance) const
{
    if (tolerance == 0.0)
        return o.m_a == -m_a && o.m_b == -m_b && o.m_c == -m_c;
    return std::fabs(m_a + o.m_a) < tolerance && std::fabs(m_b + o.m_b) < tolerance &&
           std::fabs(m_c + o.m_c) < tolerance;
}

// The vectors are not normalised, so their lengths must agree too: (1, 0, 0) and (2, 0, 0) fail at
// the default tolerance.
bool IsSameOrOppositeDirection(const Point3& u, const Point3& v, double tolerance)
{
    if (tolerance == 0.0)
        tolerance = kDefaultDirectionTolerance;
    const bool same = std::fabs(u.x - v.x) < tolerance && std::fabs(u.y - v.y) < tolerance &&
                      std::fabs(u.z - v.z) < tolerance;
    const bool opposite = std::fabs(u.x + v.x) < tolerance && std::fabs(u.y + v.y) < tolerance &&
                          std::fabs(u.z + v.z) < tolerance;
    return same || opposite;
}

// The points order themselves so that their right-hand normal has a positive component on the
// chosen axis. Rebuilding a plane from them gives this plane when that component of its normal is
// positive, otherwise its negation: normal -z with d = 2 comes back as +z with d = -2.
void Plane::GetThreePoints(Point3& p0, Point3& p1, Point3& p2) const
{
    // Divide by the largest normal component so that no division is by a small number.
    const double a = std::fabs(m_a);
    const double b = std::fabs(m_b);
    const double c = std::fabs(m_c);
    if (a >= b && a >= c) {
        p0 = {-m_d / m_a, 0.0, 0.0};
        p1 = {(-m_d - m_b) / m_a, 1.0, 0.0};
        p2 = {(-m_d - m_c) / m_a, 0.0, 1.0};
    } else if (a <= b && b >= c) {
        p0 = {0.0, -m_d / m_b, 0.0};
        p1 = {0.0, (-m_d - m_c) / m_b, 1.0};
        p2 = {1.0, (-m_d - m_a) / m_b, 0.0};
    } else {
        p0 = {0.0, 0.0, -m_d / m_c};
        p1 = {1.0, 0.0, (-m_d - m_a) / m_c};
        p2 = {0.0, 1.0, (-m_d - m_b) / m_c};
    }
}

int Plane::IntersectLine(const Line3& line, Point3& point) const
{
    const Point3 a = line.GetPointA();
    const Point3 direction = line.GetDirection();
    const double s = Point3::Dot(direction, GetNormal());
    const double e = SignedDistance(a);
    if (std::fabs(s) <= kParallel) {
        if (std::fabs(e) < kInPlane) {
            point = a;
            return kContained;
        }
        // Callers that ignore the result still get a point beyond anything they draw.
        point = a + direction * (-e * s > 0.0 ? kFarAway : -kFarAway);
        return kNone;
    }
    // Moving t along the direction changes the signed distance from e to e + t s, which is 0 at t
    // = -e / s. From (0, 0, 4) along (0, 0, -1) to z = 0, t is 4.
    point = a + direction * (-e / s);
    return kOnePoint;
}

int Plane::IntersectSegment(const Point3& p1, const Point3& p2, Point3& point) const
{
    const double e1 = SignedDistance(p1);
    const double e2 = SignedDistance(p2);
    // An end within this band counts as on the plane and is returned itself, not a computed point.
    if (std::fabs(e1) < kSegmentInPlane) {
        if (std::fabs(e2) < kSegmentInPlane)
            return kContained;
        point = p1;
        return kOnePoint;
    }
    if (std::fabs(e2) < kSegmentInPlane) {
        point = p2;
        return kOnePoint;
    }
    if (e1 * e2 >= kSameSide)
        return kNone;
    return IntersectLine(Line3(p1, p2), point);
}

// Cramer's rule: ca, cb and cc are the columns of the 3 x 3 system, cd replaces the column of the
// wanted unknown, and the minus sign moves d to the right-hand side. The point is left unwritten
// on kNone.
int Plane::IntersectPlanes(const Plane& p, const Plane& q, Point3& point) const
{
    const Point3 ca(m_a, p.m_a, q.m_a);
    const Point3 cb(m_b, p.m_b, q.m_b);
    const Point3 cc(m_c, p.m_c, q.m_c);
    const Point3 cd(m_d, p.m_d, q.m_d);
    const double det = Determinant3(ca, cb, cc);
    if (std::fabs(det) <= kSingular)
        return kNone;
    point = {-Determinant3(cd, cb, cc) / det, -Determinant3(ca, cd, cc) / det, -Determinant3(ca, cb, cd) / det};
    return kOnePoint;
}

int Plane::IntersectPlane(const Plane& other, Line3& line) const
{
    Point3 u = Point3::Cross(GetNormal(), other.GetNormal());
    // For unit normals this is the squared sine of the angle between the planes, so anything below
    // about 0.001 radian counts as parallel.
    if (u.LengthSquared() < kParallel)
        return kNone;
    u = u.Normalized();
    // A plane perpendicular to u cuts the common line in exactly one point. Its determinant with
    // the other two equals the length of the cross product, at least 0.001 here, well above
    // kSingular.
    const Plane third(Point3(), u);
    Point3 p;
    if (IntersectPlanes(other, third, p) == kNone)
        return kNone;
    line = Line3(p, p + u);
    return kOnePoint;
}

}
