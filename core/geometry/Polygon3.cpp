/*
 * Keeps a closed outline in space and derives its plane, area, centroids, containment and
 * distances. Areas and turns are signed through a dominant axis: the normal picks a coordinate,
 * and the sign of that component of a cross product tells which way a triangle winds. Containment
 * is settled in 2D, by projecting onto two axes and asking Polygon. The free functions at the end
 * combine these per-polygon results over lists.
 */
#include "core/geometry/Polygon3.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/geometry/Polygon.h"

namespace zolib {

namespace {
constexpr double kMinLength = 1e-6;
constexpr double kCollinearCosine = 0.999999;
constexpr double kFarFactor = 100.0;
constexpr double kMinListWeight = 1e-6;

int Sign(double v)
{
    return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

void ToFloats(const Point3& p, float out[3])
{
    out[0] = static_cast<float>(p.x);
    out[1] = static_cast<float>(p.y);
    out[2] = static_cast<float>(p.z);
}

// The first strictly farthest pair (i < j).
void FarthestPair(const std::vector<Point3>& points, std::size_t& first, std::size_t& second)
{
    // Both stay 0 when no two points differ, so callers get a degenerate pair and not an error.
    first = 0;
    second = 0;
    double best = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const double d = Point3::DistanceSquared(points[i], points[j]);
            if (d > best) {
                best = d;
                first = i;
                second = j;
            }
        }
}
}

Polygon3::Polygon3(int count) : m_points(static_cast<std::size_t>(count)) {}

Polygon3::Polygon3(const Polygon& polygon)
{
    for (int i = 0; i < polygon.GetSize(); ++i)
        m_points.emplace_back(polygon.GetPoint(i));
}

Polygon3::Polygon3(const Polygon& polygon, const Point3& origin, const Point3& u, const Point3& v)
    : m_hole(polygon.IsHole())
{
    for (int i = 0; i < polygon.GetSize(); ++i)
        m_points.push_back(origin + u * polygon.GetPoint(i).x + v * polygon.GetPoint(i).y);
    UpdateBounds();
}

const Point3& Polygon3::GetPointAt(int i) const
{
    if (i < 0 || i >= GetSize())
        throw std::out_of_range("Polygon3 vertex index out of range");
    return m_points[static_cast<std::size_t>(i)];
}

void Polygon3::GetVertexFloat(int i, float vertex[3]) const
{
    ToFloats(GetPointAt(i), vertex);
}

void Polygon3::AddPoint(const Point3& p)
{
    m_points.push_back(p);
    m_boundsValid = false;
}

void Polygon3::RemovePoint(int i)
{
    m_points.erase(m_points.begin() + i);
}

// The indices may come in either order, and the vertex at the higher one stays: with a = 4 and b =
// 1, vertices 1, 2 and 3 go.
bool Polygon3::RemoveRange(int a, int b)
{
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    if (low < 0 || high >= GetSize())
        return false;
    m_points.erase(m_points.begin() + low, m_points.begin() + high);
    return true;
}

void Polygon3::Clear()
{
    m_points.clear();
    m_boundsValid = false;
    m_hole = false;
}

void Polygon3::Reverse()
{
    std::reverse(m_points.begin(), m_points.end());
}

const Point3& Polygon3::Cyclic(int i) const
{
    const int n = GetSize();
    // The remainder of a negative index is negative, so n is added before the second one: i = -1
    // with n = 4 gives -1, then 3. Needs at least one vertex.
    return m_points[static_cast<std::size_t>(((i % n) + n) % n)];
}

Line3 Polygon3::GetEdge(int i) const
{
    return Line3(m_points[static_cast<std::size_t>(i)], Cyclic(i + 1));
}

void Polygon3::UpdateBounds()
{
    if (!m_points.empty()) {
        m_min = m_max = m_points.front();
        for (const Point3& p : m_points) {
            m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z)};
            m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z)};
        }
    }
    m_boundsValid = true;
}

void Polygon3::GetBounds(Point3& minimum, Point3& maximum)
{
    if (!m_boundsValid)
        UpdateBounds();
    minimum = m_min;
    maximum = m_max;
}

// Picks the coordinate in which the normal is largest, where its sign is least prone to rounding.
// Ties go to the later axis: (1, 1, 0) gives 1, and the zero vector gives 2.
int Polygon3::DominantAxis(const Point3& n)
{
    const double ax = std::fabs(n.x);
    const double ay = std::fabs(n.y);
    const double az = std::fabs(n.z);
    if (ax > ay && ax > az)
        return 0;
    if (ay > az)
        return 1;
    return 2;
}

// Takes the longest base between two vertices and the vertex that makes the largest triangle on
// it, which limits rounding in the normal. They are passed as b, c, e and not in outline order, so
// do not read the winding from the plane's facing. With collinear vertices e stays 0 and the three
// points fix no plane.
Plane Polygon3::GetPlane() const
{
    if (m_points.empty())
        return Plane(Point3(), Point3(), Point3());
    std::size_t b = 0;
    std::size_t c = 0;
    FarthestPair(m_points, b, c);
    std::size_t e = 0;
    double largest = 0.0;
    for (std::size_t k = 0; k < m_points.size(); ++k) {
        const double area = Point3::Cross(m_points[c] - m_points[b], m_points[k] - m_points[b]).Length() / 2.0;
        if (area > largest) {
            largest = area;
            e = k;
        }
    }
    return Plane(m_points[b], m_points[c], m_points[e]);
}

double Polygon3::SignedArea(const Point3& normal) const
{
    const std::size_t n = m_points.size();
    if (n < 3)
        return 0.0;
    const int axis = DominantAxis(normal);
    double sum = 0.0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        Point3 cross = Point3::Cross(m_points[i] - m_points[0], m_points[i + 1] - m_points[0]);
        sum += cross.Length() / 2.0 * Sign(cross.Component(axis));
    }
    return sum;
}

double Polygon3::GetArea(const Point3& normal) const
{
    return std::fabs(SignedArea(normal));
}

double Polygon3::GetArea() const
{
    return std::fabs(SignedArea());
}

Point3 Polygon3::GetVertexCentroid() const
{
    if (m_points.empty())
        return {};
    Point3 sum;
    for (const Point3& p : m_points)
        sum += p;
    return sum / static_cast<double>(m_points.size());
}

// Weights the centre of each fan triangle by its signed area; weighted and total change sign
// together, so the winding does not matter. The outline needs a non-zero area, since total is the
// divisor.
Point3 Polygon3::GetCentroid() const
{
    const int axis = DominantAxis(GetNormal());
    Point3 weighted;
    double total = 0.0;
    for (std::size_t i = 1; i + 1 < m_points.size(); ++i) {
        Point3 cross = Point3::Cross(m_points[i] - m_points[0], m_points[i + 1] - m_points[0]);
        const double area = cross.Length() / 2.0 * Sign(cross.Component(axis));
        weighted += (m_points[0] + m_points[i] + m_points[i + 1]) * (area / 3.0);
        total += area;
    }
    return weighted / total;
}

// The tie-break matters: on a straight bottom edge (0,0), (1,0), (2,0) with axis 2 it picks (2,0),
// a real corner, where (1,0) would show OrientationAt no turn.
int Polygon3::GetExtremeVertex(int axis) const
{
    if (axis < 0 || axis > 2)
        return 0;
    std::size_t best = 0;
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        const Point3& p = m_points[i];
        const Point3& q = m_points[best];
        bool better = false;
        if (axis == 0)
            better = p.z < q.z || (p.z == q.z && p.y > q.y);
        else if (axis == 1)
            better = p.x < q.x || (p.x == q.x && p.z > q.z);
        else
            better = p.y < q.y || (p.y == q.y && p.x > q.x);
        if (better)
            best = i;
    }
    return static_cast<int>(best);
}

// Gives 1 when the outline turns counter-clockwise at vertex i, seen from the positive end of the
// axis, -1 for the opposite turn and 0 for a straight or collapsed corner.
int Polygon3::OrientationAt(int i, int axis) const
{
    const Point3& previous = Cyclic(i - 1);
    const Point3& current = Cyclic(i);
    const Point3& next = Cyclic(i + 1);
    Point3 cross = Point3::Cross(current - previous, next - previous);
    return Sign(cross.Component(axis));
}

// True with found false means that the vertices are too few, coincident or collinear to fix a
// plane, and plane is not written. Otherwise found and plane are set before the vertices are
// checked, so a false return still delivers the plane.
bool Polygon3::IsPlanar(bool& found, Plane& plane, double tolerance) const
{
    found = false;
    const std::size_t n = m_points.size();
    if (n <= 2)
        return true;
    const Point3& origin = m_points[0];
    std::size_t f = 1;
    while (f < n && Point3::Distance(m_points[f], origin) < tolerance)
        ++f;
    if (f == n)
        return true;
    const Point3 reference = Line3(origin, m_points[f]).GetDirection();
    // Larger than any cosine, so the first candidate is taken.
    double bestCosine = 10.0;
    std::size_t best = n;
    // Far vertices give the most reliable direction; near ones compete only when the far ones
    // are all collinear with the reference.
    for (int pass = 0; pass < 2; ++pass) {
        const double minimumDistance = pass == 0 ? kFarFactor * tolerance : tolerance;
        if (pass == 1 && best != n && bestCosine <= kCollinearCosine)
            break;
        for (std::size_t j = f + 1; j < n; ++j) {
            if (Point3::Distance(m_points[j], origin) < minimumDistance)
                continue;
            const double cosine = std::fabs(Point3::Dot(reference, Line3(origin, m_points[j]).GetDirection()));
            if (cosine < bestCosine) {
                bestCosine = cosine;
                best = j;
            }
        }
    }
    if (best == n || bestCosine > kCollinearCosine)
        return true;
    plane = Plane(origin, m_points[f], m_points[best]);
    found = true;
    for (const Point3& p : m_points)
        if (plane.DistanceTo(p) > tolerance)
            return false;
    return true;
}

void Polygon3::ProjectTo2D(Polygon& result, const Point3& u, const Point3& v) const
{
    result.Clear();
    for (const Point3& p : m_points)
        result.AddPoint(p.ProjectOntoAxes(u, v));
}

// The distance of p from the plane is not checked: a point above the polygon counts like its foot.
// Polygon and point use the same two axes and neither subtracts an origin, so their 2D positions
// agree.
int Polygon3::Contains(const Point3& p) const
{
    if (m_points.size() < 3)
        return 0;
    const Point3 n = GetNormal();
    std::size_t i = 0;
    std::size_t j = 0;
    FarthestPair(m_points, i, j);
    Point3 u = m_points[i] - m_points[j];
    u = u.NormalizeAndCopy();
    const Point3 w = Point3::Cross(n, u);
    Polygon projected;
    ProjectTo2D(projected, u, w);
    return projected.Contains(p.ProjectOntoAxes(u, w));
}

bool Polygon3::DistanceToOutline(const Point3& p, int& edgeIndex, double& distance) const
{
    const std::size_t n = m_points.size();
    if (n < 2)
        return false;
    edgeIndex = 0;
    bool first = true;
    for (std::size_t i = 0; i < n; ++i) {
        const Point3& a = m_points[i];
        const Point3& b = m_points[(i + 1) % n];
        if (a == b)
            continue;
        const Line3 edge(a, b);
        const Point3 projection = edge.ProjectPoint(p);
        const double d = edge.IsPointOnSegment(projection, 0.0)
                             ? Point3::Distance(p, projection)
                             : std::min(Point3::Distance(p, a), Point3::Distance(p, b));
        // The first flag guards the read of distance, which the caller need not have set.
        if (first || d < distance) {
            distance = d;
            edgeIndex = static_cast<int>(i);
            first = false;
        }
    }
    if (first) // every vertex coincides
        distance = Point3::Distance(p, m_points[0]);
    return true;
}

// Takes the direction from the previous to the next vertex; if these coincide, Normalize leaves
// the zero vector.
void Polygon3::GetTangent(int i, float tangent[3]) const
{
    Point3 t = Cyclic(i + 1) - Cyclic(i - 1);
    t.Normalize();
    ToFloats(t, tangent);
}

void Polygon3::GetVertexNormal(int i, float normal[3]) const
{
    Point3 t = Cyclic(i + 1) - Cyclic(i - 1);
    t.Normalize();
    const Point3 m = Plane(Cyclic(i - 1), Cyclic(i), Cyclic(i + 1)).GetNormal();
    // t follows the outline and m is perpendicular to the corner's plane, so r lies in that plane,
    // at right angles to t.
    Point3 r = Point3::Cross(t, m);
    r.Normalize();
    ToFloats(r, normal);
}

// An outline wound the other way gets a negative weight and is subtracted like a hole. With a 2 x
// 2 outer square centred at x = 1 and a 1 x 1 hole at x = 0.5, x becomes (4 * 1 - 1 * 0.5) / 3,
// about 1.167. Outer outlines must turn positively about their axis; a total under 1e-6, as for an
// empty list, gives the origin.
Point3 GetListCentroid(const std::vector<const Polygon3*>& polygons)
{
    Point3 weighted;
    double total = 0.0;
    for (const Polygon3* polygon : polygons) {
        const int axis = Polygon3::DominantAxis(polygon->GetNormal());
        // The extreme vertex is certainly convex, so its turn gives the winding.
        const int k = polygon->GetExtremeVertex(axis);
        const double weight = polygon->GetArea() * polygon->OrientationAt(k, axis);
        weighted += polygon->GetCentroid() * weight;
        total += weight;
    }
    if (total < kMinListWeight)
        return {};
    return weighted / total;
}

int FindNearest(const Point3& p, const std::vector<const Polygon3*>& polygons, double& distance)
{
    if (polygons.empty())
        throw std::out_of_range("FindNearest needs at least one polygon");
    int best = 0;
    distance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        int edge = 0;
        double d = 0.0;
        // Polygons with fewer than two vertices are passed over; if that leaves none, the result
        // is index 0 with an infinite distance.
        if (!polygons[i]->DistanceToOutline(p, edge, d))
            continue;
        if (d < distance) {
            distance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}
