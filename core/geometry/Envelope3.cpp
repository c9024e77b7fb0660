/*
 * Builds a box from stored points and cuts lines with it. Recompute rebuilds the corners from a
 * non-empty list alone, so it drops what Extend added from elsewhere. ClipLine works on the
 * corners only and collects the crossings with the six faces before it chooses the segment's ends.
 */
#include "core/geometry/Envelope3.h"

#include <algorithm>

#include "core/geometry/Plane.h"

namespace zolib {

namespace {
constexpr double kShortestSegment = 1e-6;

bool Between(double v, double low, double high)
{
    return low < v && v < high;
}
}

Envelope3::Envelope3(const Point3& p, const Point3& q) : m_points{p, q}
{
    Recompute();
}

Envelope3::Envelope3(const std::vector<Point3>& points) : m_points(points)
{
    Recompute();
}

Envelope3& Envelope3::operator=(const Envelope3& other)
{
    if (this != &other)
        m_points = other.m_points;
    // Corners are copied rather than recomputed, since Extend may have widened them beyond the
    // points.
    m_min = other.m_min;
    m_max = other.m_max;
    return *this;
}

void Envelope3::Recompute()
{
    // An empty list keeps the former corners.
    if (m_points.empty())
        return;
    m_min = m_max = m_points.front();
    for (const Point3& p : m_points)
        Extend(p, p);
}

void Envelope3::Extend(const Point3& low, const Point3& high)
{
    m_min = {std::min(m_min.x, low.x), std::min(m_min.y, low.y), std::min(m_min.z, low.z)};
    m_max = {std::max(m_max.x, high.x), std::max(m_max.y, high.y), std::max(m_max.z, high.z)};
}

bool Envelope3::ClipLine(const Line3& line, Line3& segment, double* maximumDistance) const
{
    const double x0 = m_min.x, y0 = m_min.y, z0 = m_min.z;
    const double x1 = m_max.x, y1 = m_max.y, z1 = m_max.z;
    // The index holds one bit per axis, x lowest: corner 5 is (x1, y0, z1).
    const Point3 c[8] = {{x0, y0, z0}, {x1, y0, z0}, {x0, y1, z0}, {x1, y1, z0},
                         {x0, y0, z1}, {x1, y0, z1}, {x0, y1, z1}, {x1, y1, z1}};
    struct Face {
        int a, b, d;
        int axis; // the axis across the face
    };
    // x = x1 comes before x = x0, which decides the direction of the resulting segment.
    const Face faces[6] = {{0, 1, 2, 2}, {4, 5, 6, 2}, {0, 1, 4, 1}, {2, 3, 6, 1}, {1, 3, 5, 0}, {0, 2, 4, 0}};
    std::vector<Point3> found;
    for (const Face& face : faces) {
        Point3 hit;
        // A line parallel to the face or lying in it has no single crossing.
        if (Plane(c[face.a], c[face.b], c[face.d]).IntersectLine(line, hit) != Plane::kOnePoint)
            continue;
        bool inside = false;
        if (face.axis == 2)
            inside = Between(hit.x, x0, x1) && Between(hit.y, y0, y1);
        else if (face.axis == 1)
            inside = Between(hit.x, x0, x1) && Between(hit.z, z0, z1);
        else
            inside = Between(hit.z, z0, z1) && Between(hit.y, y0, y1);
        if (inside)
            found.push_back(hit);
    }
    if (found.size() < 2)
        return false;
    std::size_t first = 0;
    std::size_t second = 1;
    double largest = Point3::Distance(found[0], found[1]);
    for (std::size_t i = 0; i < found.size(); ++i)
        for (std::size_t j = i + 1; j < found.size(); ++j) {
            const double d = Point3::Distance(found[i], found[j]);
            // Strictly greater, so equal distances keep the earlier pair and with it the direction
            // set by the face order.
            if (d > largest) {
                largest = d;
                first = i;
                second = j;
            }
        }
    // A line through a box without thickness meets two opposite faces in one point and ends here,
    // with segment and maximumDistance untouched.
    if (largest < kShortestSegment)
        return false;
    segment = Line3(found[first], found[second]);
    if (maximumDistance) {
        *maximumDistance = 0.0;
        for (const Point3& corner : c)
            *maximumDistance = std::max(*maximumDistance, line.DistanceToPoint(corner));
    }
    return true;
}

}
