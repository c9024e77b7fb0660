#pragma once
#include "core/geometry/Point3.h"

namespace zolib {

// A line in space that also remembers the two points it was built from.
class Line3 {
public:
    // A = origin, B = (1, 0, 0).
    Line3() = default;
    // The direction is (B - A) / max(|B - A|, 1e-5).
    Line3(const Point3& a, const Point3& b);

    Point3 GetPointA() const { return m_a; }
    Point3 GetPointB() const { return m_b; }
    Point3 GetDirection() const { return m_direction; }

    Point3 PointAt(double t) const { return m_a + m_direction * t; }
    Point3 ProjectPoint(const Point3& p) const;
    double DistanceToPoint(const Point3& p) const;
    bool ContainsPoint(const Point3& p) const;
    // Distance-sum test only: |PA| + |PB| <= |AB| + 0.0002 + tolerance.
    bool IsPointWithinSegment(const Point3& p, double tolerance) const;
    bool IsPointOnSegment(const Point3& p, double tolerance) const;
    // Shortest distance between the infinite lines.
    double DistanceToLine(const Line3& other) const;
    // Distance of the lines with the midpoint and feet of the common perpendicular; -1 with
    // nothing written when the lines are parallel.
    double ClosestPoints(const Line3& other, Point3& middle, Point3* footOnOther = nullptr,
                         Point3* footOnThis = nullptr) const;

private:
    bool FeetOfPerpendicular(const Line3& other, Point3& onOther, Point3& onThis) const;

    Point3 m_a{0.0, 0.0, 0.0};
    Point3 m_b{1.0, 0.0, 0.0};
    Point3 m_direction{1.0, 0.0, 0.0};
};

}
