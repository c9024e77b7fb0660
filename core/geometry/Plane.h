#pragma once
#include "core/geometry/Line3.h"
#include "core/geometry/Point3.h"

namespace zolib {

// The oriented plane a x + b y + c z + d = 0 with (a, b, c) of unit length, so that
// SignedDistance is a true distance, positive on the side the normal points to.
class Plane {
public:
    // z = 0 with normal +z.
    Plane() = default;
    // Normal by the right-hand rule over p0, p1, p2.
    Plane(const Point3& p0, const Point3& p1, const Point3& p2);
    Plane(const Point3& point, const Point3& normal);
    // All four divided by |(a, b, c)|; a zero normal is not guarded.
    Plane(double a, double b, double c, double d);

    double A() const { return m_a; }
    double B() const { return m_b; }
    double C() const { return m_c; }
    double D() const { return m_d; }
    Point3 GetNormal() const { return {m_a, m_b, m_c}; }

    double SignedDistance(const Point3& p) const { return m_a * p.x + m_b * p.y + m_c * p.z + m_d; }
    double DistanceTo(const Point3& p) const;
    Point3 ProjectPoint(const Point3& p) const;
    void PassThrough(const Point3& p);
    void Negate();

    // The same point set with either orientation.
    bool operator==(const Plane& other) const;
    bool IsEqual(const Plane& other, double tolerance) const;
    static bool IsSamePlane(const Plane& p, const Plane& q, double tolerance);
    // d is not compared; a tolerance of 0 asks for exact negation.
    bool HasOppositeNormal(const Plane& other, double tolerance) const;

    void GetThreePoints(Point3& p0, Point3& p1, Point3& p2) const;

    // Results of the intersections below.
    static constexpr int kNone = 0;
    static constexpr int kOnePoint = 1;
    static constexpr int kContained = 2;

    // kNone when parallel (the point is then written far out along the line), kOnePoint, or
    // kContained when the line lies in the plane (the point is A).
    int IntersectLine(const Line3& line, Point3& point) const;
    // kNone, kOnePoint, or kContained when the segment lies in the plane (point not written).
    int IntersectSegment(const Point3& p1, const Point3& p2, Point3& point) const;
    // kNone when the normals are parallel.
    int IntersectPlane(const Plane& other, Line3& line) const;
    // kNone when the three planes do not meet in one point.
    int IntersectPlanes(const Plane& p, const Plane& q, Point3& point) const;

private:
    double m_a = 0.0;
    double m_b = 0.0;
    double m_c = 1.0;
    double m_d = 0.0;
};

// Equal or opposite within tolerance per component; a tolerance of 0 means 1e-4.
bool IsSameOrOppositeDirection(const Point3& u, const Point3& v, double tolerance);

}
