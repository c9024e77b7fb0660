#pragma once
#include "core/geometry/Point2.h"

namespace zolib {

// A line in the plane that also remembers the two points it was built from, so that it serves
// as a segment too.
class Line2 {
public:
    Line2() = default;
    // The direction is B - A normalised; for A = B it is the zero vector.
    Line2(const Point2& a, const Point2& b);

    Point2 GetPointA() const { return m_a; }
    Point2 GetPointB() const { return m_b; }
    Point2 GetDirection() const { return m_direction; }

    Point2 PointAt(double t) const { return m_a + m_direction * t; }
    Point2 PointAtX(double x) const;
    Point2 PointAtY(double y) const;
    Point2 ProjectPoint(const Point2& p) const;
    double DistanceToPoint(const Point2& p) const;
    bool ContainsPoint(const Point2& p) const;
    // 0 for a point off the line.
    double ParameterOf(const Point2& p) const;
    // Squared distance to the segment A-B; closest receives the nearest point of the segment.
    double SegmentDistanceSquared(const Point2& p, Point2* closest = nullptr) const;
    bool IsPointOnSegment(const Point2& p, double tolerance) const;
    bool SegmentContains(const Point2& p) const;
    bool IsNearSegment(const Point2& p, double tolerance) const;
    // a x + b y + c = 0.
    void GetCoefficients(double& a, double& b, double& c) const;
    // Undirected angle in [0, pi/2].
    double AngleTo(const Line2& other) const;
    // Intersection of the infinite lines; false (point untouched) when they are parallel.
    bool Intersect(const Line2& other, Point2& point) const;
    // Crossing of the segments A-B of both lines, their ends included, found from the points
    // themselves (no tolerance); false (point untouched) for segments that do not meet or are
    // parallel, a segment of no length among them.
    bool IntersectSegment(const Line2& other, Point2& point) const;

private:
    bool IsWithinSegment(const Point2& p) const;

    Point2 m_a;
    Point2 m_b;
    Point2 m_direction;
};

}
