#pragma once
#include <vector>

#include "core/geometry/Line3.h"
#include "core/geometry/Point3.h"

namespace zolib {

// Axis-aligned box in space with the points it was made from; corners change only on Recompute.
class Envelope3 {
public:
    Envelope3() = default;
    Envelope3(const Point3& p, const Point3& q);
    explicit Envelope3(const std::vector<Point3>& points);
    Envelope3(const Envelope3&) = default;
    Envelope3& operator=(const Envelope3& other);
    virtual ~Envelope3() = default;

    void AddPoint(const Point3& p) { m_points.push_back(p); }
    void Recompute();
    void Extend(const Envelope3& other) { Extend(other.m_min, other.m_max); }
    void Extend(const Point3& low, const Point3& high);
    Point3 GetMin() const { return m_min; }
    Point3 GetMax() const { return m_max; }
    double SizeX() const { return m_max.x - m_min.x; }
    double SizeY() const { return m_max.y - m_min.y; }
    double SizeZ() const { return m_max.z - m_min.z; }

    // Cuts the line at the box's faces (crossings strictly inside a face only, so a line
    // through an edge or corner finds nothing there). maximumDistance, when given, receives
    // the largest distance of a box corner from the line.
    [[nodiscard]] bool ClipLine(const Line3& line, Line3& segment, double* maximumDistance = nullptr) const;

private:
    std::vector<Point3> m_points;
    Point3 m_min;
    Point3 m_max;
};

}
