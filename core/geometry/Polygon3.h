#pragma once
#include <vector>

#include "core/geometry/Line3.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"

namespace zolib {

class Polygon;

// A planar (or nearly planar) contour in space with a hole flag and cached bounds. Areas and
// orientations are signed by the winding seen from the positive end of the dominant axis of a
// normal; the normal's own sign plays no part.
class Polygon3 {
public:
    Polygon3() = default;
    explicit Polygon3(int count);
    // (x, y, 0) per vertex; both flags cleared.
    explicit Polygon3(const Polygon& polygon);
    // origin + x u + y v per vertex; the hole flag copied, bounds computed.
    Polygon3(const Polygon& polygon, const Point3& origin, const Point3& u, const Point3& v);
    Polygon3(const Polygon3&) = default;
    Polygon3& operator=(const Polygon3&) = default;
    virtual ~Polygon3() = default;

    int GetSize() const { return static_cast<int>(m_points.size()); }
    // No range check; call InvalidateBounds after writing through it.
    Point3& GetPoint(int i) { return m_points[static_cast<std::size_t>(i)]; }
    const Point3& GetPoint(int i) const { return m_points[static_cast<std::size_t>(i)]; }
    // Range-checked: std::out_of_range outside the vertices.
    const Point3& GetPointAt(int i) const;
    void GetVertexFloat(int i, float vertex[3]) const;
    void SetPoint(int i, const Point3& p) { m_points[static_cast<std::size_t>(i)] = p; }
    void AddPoint(const Point3& p);
    void RemovePoint(int i);
    // Removes min(a, b) .. max(a, b) - 1; false when a bound lies outside the vertices.
    bool RemoveRange(int a, int b);
    void Clear();
    void InvalidateBounds() { m_boundsValid = false; }
    bool IsHole() const { return m_hole; }
    void SetHole(bool hole) { m_hole = hole; }
    void Reverse();
    Line3 GetEdge(int i) const;
    void UpdateBounds();
    void GetBounds(Point3& minimum, Point3& maximum);

    // Through three vertices chosen for spread, not a least-squares fit.
    Plane GetPlane() const;
    Point3 GetNormal() const { return GetPlane().GetNormal(); }
    double SignedArea(const Point3& normal) const;
    double SignedArea() const { return SignedArea(GetNormal()); }
    double GetArea(const Point3& normal) const;
    double GetArea() const;
    Point3 GetVertexCentroid() const;
    // Not guarded against a zero total area.
    Point3 GetCentroid() const;
    int GetExtremeVertex(int axis) const;
    int OrientationAt(int i, int axis) const;
    // found receives whether a plane could be formed from the vertices.
    bool IsPlanar(bool& found, Plane& plane, double tolerance) const;
    // Projects along the normal: 1 inside or on the outline, 0 outside or for under 3 vertices.
    int Contains(const Point3& p) const;
    void ProjectTo2D(Polygon& result, const Point3& u, const Point3& v) const;
    // False for fewer than two vertices.
    bool DistanceToOutline(const Point3& p, int& edgeIndex, double& distance) const;
    void GetTangent(int i, float tangent[3]) const;
    // In-plane normal of the contour at vertex i, for lighting.
    void GetVertexNormal(int i, float normal[3]) const;

    // 0 for x, 1 for y, 2 for z; ties go to the later axis.
    static int DominantAxis(const Point3& normal);

private:
    const Point3& Cyclic(int i) const;

    std::vector<Point3> m_points;
    Point3 m_min;
    Point3 m_max;
    bool m_boundsValid = false;
    bool m_hole = false;
};

// Centroid of several contours weighted by signed area; holes subtract. (0, 0, 0) for an empty
// list or a total weight below 1e-6.
Point3 GetListCentroid(const std::vector<const Polygon3*>& polygons);
// Index of the polygon with the nearest outline (the first on ties) and that distance;
// std::out_of_range for an empty list.
int FindNearest(const Point3& p, const std::vector<const Polygon3*>& polygons, double& distance);

}
