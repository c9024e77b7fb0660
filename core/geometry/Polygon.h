#pragma once
#include <vector>

#include "core/geometry/Line2.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"

namespace zolib {

class FreemanCode;
class Polygon3;

// A 2D outline: vertices with an implied closing edge, cached bounds and a hole flag. With y
// pointing up a positive signed area is counter-clockwise; in image coordinates (y down) it is
// clockwise on screen.
class Polygon {
public:
    Polygon() = default;
    explicit Polygon(int count);
    explicit Polygon(std::vector<Point2>&& points);
    // x and y of each vertex; the hole flag is copied, the bounds flag cleared.
    explicit Polygon(const Polygon3& polygon);
    Polygon(const Polygon&) = default;
    Polygon& operator=(const Polygon&) = default;
    virtual ~Polygon() = default;

    int GetSize() const { return static_cast<int>(m_points.size()); }
    // No range check; call InvalidateBounds after writing through it.
    Point2& GetPoint(int i) { return m_points[static_cast<std::size_t>(i)]; }
    const Point2& GetPoint(int i) const { return m_points[static_cast<std::size_t>(i)]; }
    const std::vector<Point2>& GetPoints() const { return m_points; }
    bool HasSameSize(const Polygon& other) const { return m_points.size() == other.m_points.size(); }
    void AddPoint(const Point2& p);
    void InvalidateBounds() { m_boundsValid = false; }
    // Clears the hole flag too.
    void Clear();
    bool IsHole() const { return m_hole; }
    void SetHole(bool hole) { m_hole = hole; }
    void Offset(const Point2& v);
    void Reverse();
    Line2 GetEdge(int i) const;

    // An empty polygon has no bounds: nothing changes.
    void UpdateBounds();
    void GetBounds(double& x0, double& y0, double& x1, double& y1);
    void GetBounds(Point2& minimum, Point2& maximum);
    double GetWidth();
    double GetHeight();
    int BoundsContain(double x, double y);
    int BoundsContain(const Point2& p) { return BoundsContain(p.x, p.y); }

    double GetSignedArea() const;
    // 1 inside or on the outline, 0 outside; works at a resolution of 0.001.
    int Contains(const Point2& p) const;
    // Squared distance to the nearest edge; 0 for an empty polygon or all-degenerate edges.
    double GetSquaredDistance(const Point2& p, Point2* closest = nullptr) const;

    // Drops vertices where the path stays within tolerance of its chord. Nothing without result.
    void Simplify(Polygon* result, double tolerance) const;
    // Removes vertices of least deviation down to a target count, or (target 0) all below a
    // threshold; false for target 0 with threshold 0.
    bool Reduce(Polygon& result, int targetCount, double threshold) const;

    // v0, m0, v1, m1, ... with the edge midpoints; the hole flag ends cleared. Returns 2 n.
    // The closed chain code of the outline on the integer grid (vertices floored); returns the
    // number of codes.
    int ToFreemanCode(FreemanCode& code) const;
    // The digital straight segment between two grid points, starting at (x0, y0).
    static int SegmentToFreemanCode(int x0, int y0, int x1, int y1, FreemanCode& code);

    // The intersection with other as outlines (through the polygon algebra); the result list is
    // cleared first. Returns the number of outlines.
    int Intersect(const Polygon& other, std::vector<Polygon>& result) const;
    // The union of both lists (add) or a minus b about the reference normal; the result list is
    // cleared first. 0 when both lists are empty or the algebra fails.
    static int Combine(const std::vector<const Polygon*>& a, const std::vector<const Polygon*>& b, bool add,
                       const Point3& normal, std::vector<Polygon>& result);

    static int InsertMidpoints(Polygon& polygon);
    static void DivideAll(Polygon& polygon, int a, int b);
    static void PixelToNormalizedAll(Polygon& polygon, int width, int height);
    static void NormalizedToPixelAll(Polygon& polygon, int width, int height);

private:
    std::vector<Point2> m_points;
    Point2 m_min;
    Point2 m_max;
    bool m_boundsValid = false;
    bool m_hole = false;
};

}
