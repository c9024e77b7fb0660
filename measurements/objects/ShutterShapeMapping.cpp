#include "measurements/objects/ShutterShapeMapping.h"

#include "imagedata/Graph.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/core/CRgn.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace shutters {

namespace {

// Far-out shape points keep their side of the view; beyond this the region arithmetic on their
// differences would overflow.
constexpr double kFarthestCoordinate = static_cast<double>(std::numeric_limits<LONG>::max()) / 4;

// A shape reaching no further than this beyond the source's box is rasterised whole: the cost
// is then that of the view. Past it only the source's box (grown by this margin, so that edges
// that are moved onto the margin stay clear of the source's pixels) is rasterised.
constexpr LONG kRasterMargin = 1024;

LONG Truncated(double coordinate)
{
    if (std::isnan(coordinate))
        return 0;
    return static_cast<LONG>(std::clamp(coordinate, -kFarthestCoordinate, kFarthestCoordinate));
}

bool BoxOf(const CRgn* source, RECT& box)
{
    if (source == nullptr || source->GetRgnBox(&box) == ERROR)
        return false;
    box.left -= kRasterMargin;
    box.top -= kRasterMargin;
    box.right += kRasterMargin;
    box.bottom += kRasterMargin;
    return true;
}

bool Within(const RECT& span, const RECT& box)
{
    return span.left >= box.left && span.top >= box.top && span.right <= box.right && span.bottom <= box.bottom;
}

// The ellipse inscribed in `span`, row by row over `rows`: the pixels whose centres lie inside
// it, as the platform's elliptic regions hold them.
bool EllipseRows(CRgn& shape, const RECT& span, const RECT& rows)
{
    if (!shape.CreateRectRgn(0, 0, 0, 0))
        return false;
    const double centreX = (static_cast<double>(span.left) + span.right) / 2;
    const double centreY = (static_cast<double>(span.top) + span.bottom) / 2;
    const double halfWidth = (static_cast<double>(span.right) - span.left) / 2;
    const double halfHeight = (static_cast<double>(span.bottom) - span.top) / 2;
    const LONG top = std::max(span.top, rows.top);
    const LONG bottom = std::min(span.bottom, rows.bottom);
    for (LONG y = top; y < bottom; ++y) {
        const double t = (y + 0.5 - centreY) / halfHeight;
        if (std::abs(t) >= 1)
            continue;
        const double reach = halfWidth * std::sqrt(1 - t * t);
        // Pixel x is inside when its centre x + 0.5 lies strictly between the two edges.
        const double first = std::floor(centreX - reach - 0.5) + 1;
        const double last = std::ceil(centreX + reach - 0.5) - 1;
        const LONG left = std::max(rows.left, Truncated(first));
        const LONG right = std::min(rows.right, Truncated(last) + 1);
        if (left >= right)
            continue;
        CRgn row;
        if (!row.CreateRectRgn(left, y, right, y + 1) || shape.CombineRgn(&shape, &row, RGN_OR) == ERROR)
            return false;
    }
    return true;
}

// The polygon cut by the rectangle: inside it every point keeps its winding number, so the
// winding fill of the cut polygon equals the original there.
std::vector<POINT> ClippedTo(const std::vector<POINT>& vertices, const RECT& box)
{
    struct Point {
        double x;
        double y;
    };
    std::vector<Point> polygon;
    polygon.reserve(vertices.size());
    for (const POINT& vertex : vertices)
        polygon.push_back({static_cast<double>(vertex.x), static_cast<double>(vertex.y)});
    // Each edge of the box keeps the side where `distance` is not negative.
    const auto cut = [&polygon](auto distance) {
        std::vector<Point> kept;
        kept.reserve(polygon.size() + 4);
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Point& from = polygon[i];
            const Point& to = polygon[(i + 1) % polygon.size()];
            const double a = distance(from);
            const double b = distance(to);
            if (a >= 0)
                kept.push_back(from);
            if ((a >= 0) != (b >= 0)) {
                const double share = a / (a - b);
                kept.push_back({from.x + share * (to.x - from.x), from.y + share * (to.y - from.y)});
            }
        }
        polygon = std::move(kept);
    };
    cut([&box](const Point& p) { return p.x - box.left; });
    cut([&box](const Point& p) { return box.right - p.x; });
    cut([&box](const Point& p) { return p.y - box.top; });
    cut([&box](const Point& p) { return box.bottom - p.y; });
    std::vector<POINT> clipped;
    clipped.reserve(polygon.size());
    for (const Point& p : polygon)
        clipped.push_back(POINT{Truncated(p.x), Truncated(p.y)});
    return clipped;
}

// Whether every vertex lies on the line through the first two distinct ones.
bool OnOneLine(const std::vector<POINT>& vertices)
{
    const POINT origin = vertices.front();
    const auto other = std::find_if(vertices.begin(), vertices.end(),
                                    [&](const POINT& p) { return p.x != origin.x || p.y != origin.y; });
    if (other == vertices.end())
        return true;
    const double dx = static_cast<double>(other->x) - origin.x;
    const double dy = static_cast<double>(other->y) - origin.y;
    return std::all_of(vertices.begin(), vertices.end(), [&](const POINT& p) {
        return dx * (static_cast<double>(p.y) - origin.y) == dy * (static_cast<double>(p.x) - origin.x);
    });
}

}

bool HasArea(SIZE imageSize)
{
    return imageSize.cx > 0 && imageSize.cy > 0;
}

POINT MapImagePoint(const ImageData::Graph& graph, SIZE imageSize, double x, double y)
{
    const ImageData::Graph::Vector normalized{x / static_cast<double>(imageSize.cx),
                                              y / static_cast<double>(imageSize.cy)};
    const ImageData::Graph::Vector view = graph.NormalizedToView(normalized, false, false);
    return POINT{Truncated(view.x), Truncated(view.y)};
}

RECT SpanOf(POINT first, POINT second)
{
    return RECT{std::min(first.x, second.x), std::min(first.y, second.y), std::max(first.x, second.x),
                std::max(first.y, second.y)};
}

bool MakeEllipse(CRgn& shape, const RECT& span, const CRgn* source)
{
    RECT box{};
    const bool bounded = BoxOf(source, box);
    if (bounded && Within(span, box))
        return shape.CreateEllipticRgn(span.left, span.top, span.right, span.bottom) != FALSE;
    return bounded && EllipseRows(shape, span, box);
}

bool MakeWindingPolygon(CRgn& shape, const std::vector<POINT>& vertices, const CRgn* source, bool& enclosesNothing)
{
    enclosesNothing = false;
    RECT box{};
    if (!BoxOf(source, box) || vertices.empty())
        return false;
    RECT extent{vertices.front().x, vertices.front().y, vertices.front().x, vertices.front().y};
    for (const POINT& vertex : vertices)
        extent = SpanOf(POINT{std::min(extent.left, vertex.x), std::min(extent.top, vertex.y)},
                        POINT{std::max(extent.right, vertex.x), std::max(extent.bottom, vertex.y)});
    if (Within(extent, box)) {
        RECT held{};
        if (!shape.CreatePolygonRgn(vertices.data(), static_cast<int>(vertices.size()), WINDING) ||
            shape.GetRgnBox(&held) == ERROR)
            return false;
        enclosesNothing = held.left >= held.right || held.top >= held.bottom;
        return true;
    }
    // Only a part of it is made: a polygon this large holds pixels unless it is flat.
    enclosesNothing = OnOneLine(vertices);
    if (enclosesNothing)
        return true;
    const std::vector<POINT> clipped = ClippedTo(vertices, box);
    if (clipped.size() < 3)
        return shape.CreateRectRgn(0, 0, 0, 0) != FALSE;
    return shape.CreatePolygonRgn(clipped.data(), static_cast<int>(clipped.size()), WINDING) != FALSE;
}

bool NarrowByShape(CRgn& shape, CRgn* source, CRgn* target)
{
    if (shape.CombineRgn(source, &shape, RGN_AND) == ERROR || target == nullptr)
        return false;
    return target->CombineRgn(target, &shape, RGN_AND) != ERROR;
}

}
