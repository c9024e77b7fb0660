/*
 * Keeps a closed 2D outline and derives bounds, area, containment, distances, thinned copies and
 * chain codes from its vertices. Bounds are computed lazily: methods here that move or add
 * vertices clear m_boundsValid and GetBounds recomputes on demand, which is why the bounds queries
 * are not const. Thinning writes into a second polygon, which has to be a different object because
 * it is cleared before the source is read. Chain coding floors the vertices to the grid, walks
 * each edge as a digital line and joins the pieces.
 */
#include "core/geometry/Polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/geometry/FreemanCode.h"
#include "core/geometry/Polygon3.h"

namespace zolib {

namespace {
constexpr double kGrid = 1000.0;
constexpr double kSnapOffset = 0.0001;
constexpr double kOnOutline = 1e-4;
constexpr double kShortestEdge = 1e-6;
constexpr double kSmallestTolerance = 1e-6;
constexpr double kDefaultTolerance = 1e-5;

// Cuts toward zero to a multiple of 0.001: 1.2349 gives 1.234 and -1.2349 gives -1.234.
double Snap(double v)
{
    return std::trunc(v * kGrid) / kGrid;
}

// Measures how far vertex i lies from the line through its two neighbours, by which Reduce picks
// what to drop. Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at
// i = 0.
double Deviation(const std::vector<Point2>& points, std::size_t i)
{
    const std::size_t n = points.size();
    const Point2& previous = points[(i + n - 1) % n];
    const Point2& next = points[(i + 1) % n];
    return Line2(previous, next).DistanceToPoint(points[i]);
}
}

Polygon::Polygon(int count) : m_points(static_cast<std::size_t>(count)) {}

Polygon::Polygon(std::vector<Point2>&& points) : m_points(std::move(points)) {}

Polygon::Polygon(const Polygon3& polygon) : m_hole(polygon.IsHole())
{
    m_points.reserve(static_cast<std::size_t>(polygon.GetSize()));
    for (int i = 0; i < polygon.GetSize(); ++i)
        m_points.emplace_back(polygon.GetPoint(i).x, polygon.GetPoint(i).y);
}

void Polygon::AddPoint(const Point2& p)
{
    m_points.push_back(p);
    m_boundsValid = false;
}

void Polygon::Clear()
{
    m_points.clear();
    m_boundsValid = false;
    m_hole = false;
}

void Polygon::Offset(const Point2& v)
{
    for (Point2& p : m_points)
        p += v;
    m_boundsValid = false;
}

void Polygon::Reverse()
{
    // Order does not affect the bounds, so the cached box stays valid; the signed area changes
    // sign.
    std::reverse(m_points.begin(), m_points.end());
}

Line2 Polygon::GetEdge(int i) const
{
    const std::size_t next = static_cast<std::size_t>(i) + 1 == m_points.size() ? 0 : static_cast<std::size_t>(i) + 1;
    return Line2(m_points[static_cast<std::size_t>(i)], m_points[next]);
}

void Polygon::UpdateBounds()
{
    if (m_points.empty())
        return;
    m_min = m_max = m_points.front();
    for (const Point2& p : m_points) {
        m_min = {std::min(m_min.x, p.x), std::min(m_min.y, p.y)};
        m_max = {std::max(m_max.x, p.x), std::max(m_max.y, p.y)};
    }
    m_boundsValid = true;
}

void Polygon::GetBounds(double& x0, double& y0, double& x1, double& y1)
{
    if (!m_boundsValid)
        UpdateBounds();
    x0 = m_min.x;
    y0 = m_min.y;
    x1 = m_max.x;
    y1 = m_max.y;
}

void Polygon::GetBounds(Point2& minimum, Point2& maximum)
{
    GetBounds(minimum.x, minimum.y, maximum.x, maximum.y);
}

double Polygon::GetWidth()
{
    double x0, y0, x1, y1;
    GetBounds(x0, y0, x1, y1);
    return x1 - x0;
}

double Polygon::GetHeight()
{
    double x0, y0, x1, y1;
    GetBounds(x0, y0, x1, y1);
    return y1 - y0;
}

int Polygon::BoundsContain(double x, double y)
{
    double x0, y0, x1, y1;
    GetBounds(x0, y0, x1, y1);
    return x0 <= x && x <= x1 && y0 <= y && y <= y1 ? 1 : 0;
}

double Polygon::GetSignedArea() const
{
    const std::size_t n = m_points.size();
    if (n < 2)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point2& a = m_points[i];
        const Point2& b = m_points[(i + 1) % n];
        // Each term is twice the signed triangle between the origin and one edge. For the unit
        // square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, which give an area of 1.
        sum += a.x * b.y - b.x * a.y;
    }
    return 0.5 * sum;
}

// Even-odd rule: counts the edges that a ray from the point towards -x crosses. In a square from 0
// to 10, (5, 5) has one vertical edge to its left, so it is inside; (15, 5) has two, so it is
// outside.
int Polygon::Contains(const Point2& point) const
{
    // The offset keeps the snapped test height off every snapped vertex height, so vertices and
    // horizontal edges need no special cases.
    const double x = Snap(point.x) + kSnapOffset;
    const double y = Snap(point.y) + kSnapOffset;
    const std::size_t n = m_points.size();
    int crossings = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double xi = Snap(m_points[i].x);
        const double yi = Snap(m_points[i].y);
        const double xj = Snap(m_points[(i + 1) % n].x);
        const double yj = Snap(m_points[(i + 1) % n].y);
        // Horizontal edges drop out here as well, because y cannot equal their height, so yj - yi
        // below is not zero.
        if (std::min(yi, yj) > y || std::max(yi, yj) < y)
            continue;
        const double xc = (y - yi) / (yj - yi) * (xj - xi) + xi;
        if (std::fabs(x - xc) < kOnOutline)
            return 1;
        if (x > xc)
            ++crossings;
    }
    return crossings % 2;
}

double Polygon::GetSquaredDistance(const Point2& p, Point2* closest) const
{
    const std::size_t n = m_points.size();
    double best = 0.0;
    bool found = false;
    Point2 bestPoint;
    for (std::size_t k = 0; k < n; ++k) {
        // The closing edge first, then the edges in order.
        const Point2& a = m_points[(k + n - 1) % n];
        const Point2& b = m_points[k];
        // Edges this short give no dependable direction; if no edge is left, best stays 0 and
        // closest is not written.
        if (Point2::Distance(a, b) <= kShortestEdge)
            continue;
        Point2 nearest;
        const double d = Line2(a, b).SegmentDistanceSquared(p, &nearest);
        if (!found || d < best) {
            best = d;
            bestPoint = nearest;
            found = true;
        }
    }
    if (found && closest)
        *closest = bestPoint;
    return best;
}

void Polygon::Simplify(Polygon* result, double tolerance) const
{
    if (!result)
        return;
    result->Clear();
    // Zero and negative values select the default too. The loop needs a positive tolerance to
    // advance: a vertex measured again has path equal to chord, a difference of 0 that must pass.
    if (tolerance < kSmallestTolerance)
        tolerance = kDefaultTolerance;
    const std::size_t n = m_points.size();
    if (n <= 4) {
        *result = *this;
        return;
    }
    Point2 anchor = m_points[0];
    Point2 previous = m_points[0];
    result->AddPoint(m_points[0]);
    double path = 0.0;
    double chord = 0.0;
    for (std::size_t i = 1; i < n;) {
        const Point2& current = m_points[i];
        chord = Point2::Distance(anchor, current);
        path += Point2::Distance(previous, current);
        // From (0,0) through (1,0) and (2,0) path and chord agree; at (2,1) the path is 3 and the
        // chord about 2.236, so (2,0) is kept and becomes the anchor.
        if (std::fabs(path - chord) >= tolerance) {
            // The path has left its chord: keep the previous vertex and measure this one again
            // from it.
            result->AddPoint(previous);
            anchor = previous;
            path = 0.0;
            continue;
        }
        previous = current;
        ++i;
    }
    // chord still holds the distance from the last kept vertex, so a final vertex within tolerance
    // of it is dropped.
    if (chord >= tolerance)
        result->AddPoint(m_points[n - 1]);
    if (m_hole)
        result->SetHole(true);
}

// Works on a copy of the vertices with a parallel list of deviations; both are erased at the same
// index to stay in step. A non-zero target takes precedence over the threshold. The result's hole
// flag ends cleared.
bool Polygon::Reduce(Polygon& result, int targetCount, double threshold) const
{
    result.Clear();
    const std::size_t n = m_points.size();
    if (targetCount != 0 && n <= static_cast<std::size_t>(targetCount)) {
        for (const Point2& p : m_points)
            result.AddPoint(p);
        return true;
    }
    std::vector<Point2> points = m_points;
    std::vector<double> deviations(n);
    for (std::size_t i = 0; i < n; ++i)
        deviations[i] = Deviation(points, i);

    if (targetCount == 0) {
        if (threshold == 0.0)
            return false;
        // One pass in order; only the vertex after a removed one is measured again.
        for (std::size_t i = 0; i < points.size();) {
            if (deviations[i] < threshold) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                deviations.erase(deviations.begin() + static_cast<std::ptrdiff_t>(i));
                if (i < points.size())
                    deviations[i] = Deviation(points, i);
            } else {
                ++i;
            }
        }
    } else {
        while (points.size() > static_cast<std::size_t>(targetCount)) {
            // Takes the vertex of least deviation, the first one on a tie.
            const std::size_t worst = static_cast<std::size_t>(
                std::min_element(deviations.begin(), deviations.end()) - deviations.begin());
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(worst));
            deviations.erase(deviations.begin() + static_cast<std::ptrdiff_t>(worst));
            const std::size_t m = points.size();
            if (m == 0)
                break;
            // The vertices on both sides of the gap have a new neighbour. Removing index 4 of 5
            // leaves m = 4, so entries 3 and 0 are measured again.
            deviations[(worst + m - 1) % m] = Deviation(points, (worst + m - 1) % m);
            deviations[worst % m] = Deviation(points, worst % m);
        }
    }
    for (const Point2& p : points)
        result.AddPoint(p);
    return true;
}

int Polygon::InsertMidpoints(Polygon& polygon)
{
    const std::vector<Point2> points = polygon.m_points;
    const std::size_t n = points.size();
    polygon.Clear();
    for (std::size_t i = 0; i < n; ++i) {
        polygon.AddPoint(points[i]);
        polygon.AddPoint((points[i] + points[(i + 1) % n]) * 0.5);
    }
    return static_cast<int>(2 * n);
}

void Polygon::DivideAll(Polygon& polygon, int a, int b)
{
    for (Point2& p : polygon.m_points)
        p.DivideBy(a, b);
    polygon.m_boundsValid = false;
}

void Polygon::PixelToNormalizedAll(Polygon& polygon, int width, int height)
{
    for (Point2& p : polygon.m_points)
        p.PixelToNormalized(width, height);
    polygon.m_boundsValid = false;
}

void Polygon::NormalizedToPixelAll(Polygon& polygon, int width, int height)
{
    for (Point2& p : polygon.m_points)
        p.NormalizedToPixel(width, height);
    polygon.m_boundsValid = false;
}

}

namespace zolib {

namespace {
std::uint8_t StepCode(int dx, int dy)
{
    static constexpr std::uint8_t kCodes[3][3] = {
        // dx = -1, 0, +1
        {3, 2, 1}, // dy = -1
        {4, 8, 0}, // dy = 0
        {5, 6, 7}, // dy = +1
    };
    // 8 stands for anything that is not a move to one of the eight neighbours, standing still
    // included.
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1)
        return 8;
    return kCodes[dy + 1][dx + 1];
}
}

// Steps along the longer axis and carries the error of the other in integers. From (0,0) to (3,1),
// e starts at 1, drops to 0, then to -1, where y steps; the points (1,0), (2,1), (3,1) give the
// codes 0, 7, 0. The number of codes is the larger of the two coordinate differences, so a single
// point has none.
int Polygon::SegmentToFreemanCode(int x0, int y0, int x1, int y1, FreemanCode& code)
{
    code.Resize(0, false);
    code.SetStart(x0, y0);
    int previousX = x0;
    int previousY = y0;
    // Appends the move from the previous grid point; the first call passes the start point itself
    // and adds nothing.
    const auto emit = [&](int px, int py) {
        if (px == previousX && py == previousY)
            return;
        code.AppendCode(StepCode(px - previousX, py - previousY));
        previousX = px;
        previousY = py;
    };
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    // Equal coordinates pick -1 without effect: with a difference of 0, e does not go negative and
    // the step is not taken.
    const int stepX = x1 <= x0 ? -1 : 1;
    const int stepY = y1 <= y0 ? -1 : 1;
    int x = x0;
    int y = y0;
    if (dy < dx) {
        int e = dx / 2;
        for (int k = 0; k < dx; ++k) {
            emit(x, y);
            e -= dy;
            x += stepX;
            if (e < 0) {
                y += stepY;
                e += dx;
            }
        }
    } else {
        int e = dy / 2;
        for (int k = 0; k < dy; ++k) {
            emit(x, y);
            e -= dx;
            if (e < 0) {
                x += stepX;
                e += dy;
            }
            y += stepY;
        }
    }
    emit(x1, y1);
    return code.GetLength();
}

int Polygon::ToFreemanCode(FreemanCode& code) const
{
    code.Resize(0, m_hole);
    if (m_points.empty())
        return 0;
    const auto grid = [](const Point2& p) {
        // A plain cast would fold -0.5 and 0.5 into the same cell 0; floor puts them in -1 and 0.
        return std::pair<int, int>(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    };
    const auto first = grid(m_points[0]);
    code.SetStart(first.first, first.second);
    auto previous = first;
    FreemanCode segment;
    const auto append = [&](const std::pair<int, int>& next) {
        SegmentToFreemanCode(previous.first, previous.second, next.first, next.second, segment);
        for (const std::uint8_t c : segment.GetCodes())
            code.AppendCode(c);
        previous = next;
    };
    for (std::size_t i = 1; i < m_points.size(); ++i)
        append(grid(m_points[i]));
    // Closes the outline; a single vertex gives a zero-length segment and so no codes.
    append(first);
    return code.GetLength();
}

}
