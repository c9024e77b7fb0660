/*
 * Implements the flat path functions: making and freeing paths, adding figures, widening, bounds,
 * hit tests, drawing and filling. Calls reach the object behind a handle through the marking
 * helpers, and additions also pass AddToPath, which refuses a widened path before it looks at the
 * arguments. Widening leaves the figures alone and only attaches a copy of the pen, so bounds and
 * hit tests choose between fill and stroke by whether widenedWith is set. Both put the figures
 * into a one-pixel scratch context and let cairo answer, except for the bounds of a path that is
 * not widened.
 */
#include "platform/gdiplus/ArcBeziers.h"
#include "platform/gdiplus/CardinalSpline.h"
#include "platform/gdiplus/GraphicsDrawing.h"

#include <cairo.h>

#include <cmath>
#include <utility>

using Gdiplus::REAL;
using Gdiplus::Status;
using platform::gdiplus::AreFinite;
using platform::gdiplus::BoxCorners;
using platform::gdiplus::FigurePoint;
using platform::gdiplus::IsStarted;
using platform::gdiplus::Marked;
using platform::gdiplus::PathFigures;

namespace {

using Figure = std::vector<FigurePoint>;

// False when any point is not finite.
bool ReadPoints(const GpPointF* points, INT count, Figure& figure)
{
    // The count must already be known not to be negative, since the cast would turn a negative one
    // into a huge size. Callers test it before this call in the same condition.
    figure.reserve(static_cast<std::size_t>(count));
    for (INT i = 0; i < count; ++i) {
        // Points read so far stay in the caller's temporary figure, so a bad point in the middle
        // leaves the path itself unchanged.
        if (!AreFinite({points[i].X, points[i].Y}))
            return false;
        figure.push_back({points[i].X, points[i].Y});
    }
    return true;
}

// Tested before the value is stored, because a C caller can pass a number outside the enumeration.
bool IsFillMode(GpFillMode mode)
{
    return mode == Gdiplus::FillModeAlternate || mode == Gdiplus::FillModeWinding;
}

template <class Change>
Status WithPath(GpPath* handle, Change&& change)
{
    return platform::gdiplus::WithMarked<GpPath>(handle, std::forward<Change>(change));
}

// Adds figures to a path that can still take them: a widened one takes none.
template <class Add>
Status AddToPath(GpPath* handle, Add&& add)
{
    // The widened test comes first, so a widened path answers NotImplemented even when the other
    // arguments are invalid.
    return WithPath(handle, [&](GpPath& path) {
        if (path.shape.widenedWith)
            return Gdiplus::NotImplemented;
        return add(path.shape.figures);
    });
}

// A scratch context for geometric questions; its user space is whatever the caller sets.
struct Scratch {
    // One pixel is enough: cairo's extent and hit queries on a path ignore the size of the
    // surface. The surface is declared first because the context is created from it.
    platform::UniqueSurface surface{cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)};
    platform::UniqueContext context{cairo_create(surface.get())};
};

// Sets width, join and cap only. The width is read in the user space in force when cairo is asked,
// so the caller must settle the matrix before the query.
void SetStroke(cairo_t* context, const GpPen& pen)
{
    cairo_set_line_width(context, pen.width);
    cairo_set_line_join(context, pen.join == Gdiplus::LineJoinRound   ? CAIRO_LINE_JOIN_ROUND
                                 : pen.join == Gdiplus::LineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                                      : CAIRO_LINE_JOIN_MITER);
    // Triangle caps reach no further than square ones.
    const bool round = pen.startCap == Gdiplus::LineCapRound || pen.endCap == Gdiplus::LineCapRound;
    const bool square = pen.startCap == Gdiplus::LineCapSquare || pen.endCap == Gdiplus::LineCapSquare ||
                        pen.startCap == Gdiplus::LineCapTriangle || pen.endCap == Gdiplus::LineCapTriangle;
    // Cairo has one cap for both ends, so the one that reaches further wins: a round start with a
    // triangle end is treated as square, a flat start with a round end as round.
    cairo_set_line_cap(context, square ? CAIRO_LINE_CAP_SQUARE : round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
}

}

GpStatus GdipCreatePath(GpFillMode mode, GpPath** path)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    if (path == nullptr || !IsFillMode(mode))
        return Gdiplus::InvalidParameter;
    auto made = std::make_unique<GpPath>();
    made->shape.mode = mode;
    *path = made.get();
    // Ownership moves to the registry while the caller keeps the bare address. The address is
    // stored beforehand, as made no longer holds the object after the move.
    platform::gdiplus::RegisterObject(*path, std::move(made));
    return Gdiplus::Ok;
}

GpStatus GdipDeletePath(GpPath* path)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    return platform::gdiplus::FreeObject(path, &GpPath::Accepts);
}

GpStatus GdipResetPath(GpPath* path)
{
    return WithPath(path, [](GpPath& p) {
        // Replaces the figures, the fill mode and the widening together: the mode goes back to
        // alternate whatever the path was created with, and a widened path can take figures again.
        p.shape = platform::gdiplus::PathShape{};
        return Gdiplus::Ok;
    });
}

GpStatus GdipGetPointCount(GpPath* path, INT* count)
{
    return WithPath(path, [count](GpPath& p) {
        if (count == nullptr)
            return Gdiplus::InvalidParameter;
        *count = p.shape.figures.PointCount();
        return Gdiplus::Ok;
    });
}

GpStatus GdipStartPathFigure(GpPath* path)
{
    return WithPath(path, [](GpPath& p) {
        p.shape.figures.StartFigure();
        return Gdiplus::Ok;
    });
}

GpStatus GdipClosePathFigure(GpPath* path)
{
    return WithPath(path, [](GpPath& p) {
        p.shape.figures.CloseFigure();
        return Gdiplus::Ok;
    });
}

GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2)
{
    return AddToPath(path, [&](PathFigures& figures) {
        if (!AreFinite({x1, y1, x2, y2}))
            return Gdiplus::InvalidParameter;
        // Continues the open figure, so successive calls build one polyline, with a joining line
        // where the ends differ.
        figures.AddLines({{x1, y1}, {x2, y2}});
        return Gdiplus::Ok;
    });
}

GpStatus GdipAddPathLine2(GpPath* path, const GpPointF* points, INT count)
{
    return AddToPath(path, [&](PathFigures& figures) {
        Figure figure;
        // The order matters: null and count are settled before ReadPoints touches the array.
        if (points == nullptr || count < 2 || !ReadPoints(points, count, figure))
            return Gdiplus::InvalidParameter;
        figures.AddLines(figure);
        return Gdiplus::Ok;
    });
}

GpStatus GdipAddPathPolygon(GpPath* path, const GpPointF* points, INT count)
{
    return AddToPath(path, [&](PathFigures& figures) {
        Figure figure;
        // Three points at least, one more than a polyline needs, because the figure is closed.
        if (points == nullptr || count < 3 || !ReadPoints(points, count, figure))
            return Gdiplus::InvalidParameter;
        figures.AddClosedLines(figure);
        return Gdiplus::Ok;
    });
}

GpStatus GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height)
{
    return AddToPath(path, [&](PathFigures& figures) {
        if (!AreFinite({x, y, width, height}))
            return Gdiplus::InvalidParameter;
        // A box without area adds nothing and still succeeds; an open figure before it stays open
        // and can be continued.
        if (width > 0 && height > 0)
            figures.AddClosedLines(BoxCorners(x, y, width, height));
        return Gdiplus::Ok;
    });
}

GpStatus GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height)
{
    return AddToPath(path, [&](PathFigures& figures) {
        if (!AreFinite({x, y, width, height}))
            return Gdiplus::InvalidParameter;
        // As with the rectangle, an empty or negative box is accepted and adds nothing.
        if (width > 0 && height > 0)
            figures.AddClosedBeziers(platform::gdiplus::ArcBeziers(x, y, width, height, 0, 360));
        return Gdiplus::Ok;
    });
}

GpStatus GdipAddPathPie(GpPath* path, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
    return AddToPath(path, [&](PathFigures& figures) {
        if (!AreFinite({x, y, width, height, startAngle, sweepAngle}))
            return Gdiplus::InvalidParameter;
        const Figure arc = platform::gdiplus::ArcBeziers(x, y, width, height, startAngle, sweepAngle);
        // Without an arc nothing is added, not even the centre, and an open figure stays as it
        // was.
        if (arc.empty())
            return Gdiplus::Ok;
        // Takes in sweeps beyond a turn and negative ones: -400 counts as a full turn.
        if (std::fabs(sweepAngle) >= 360) {
            // A full turn is the ellipse alone: no spoke to the centre.
            figures.AddClosedBeziers(arc);
            return Gdiplus::Ok;
        }
        figures.StartFigure();
        // A single point only starts the figure. AddBeziers then joins the arc's first point to it
        // with a line, the first spoke, and closing draws the second. For a box of 10 by 10 at the
        // origin the figure starts at (5, 5).
        figures.AddLines({{x + width / 2.0, y + height / 2.0}});
        figures.AddBeziers(arc);
        figures.CloseFigure();
        return Gdiplus::Ok;
    });
}

namespace {

// Shared by the open and the closed curve. A closed one needs three points and becomes a figure of
// its own; an open one needs two and continues the open figure.
Status AddCurve(GpPath* path, const GpPointF* points, INT count, REAL tension, bool closed)
{
    return AddToPath(path, [&](PathFigures& figures) {
        Figure figure;
        if (points == nullptr || count < (closed ? 3 : 2) || !std::isfinite(tension) ||
            !ReadPoints(points, count, figure))
            return Gdiplus::InvalidParameter;
        const Figure beziers = platform::gdiplus::CardinalBeziers(figure, tension, closed);
        if (closed)
            figures.AddClosedBeziers(beziers);
        else
            figures.AddBeziers(beziers);
        return Gdiplus::Ok;
    });
}

}

GpStatus GdipAddPathCurve2(GpPath* path, const GpPointF* points, INT count, REAL tension)
{
    return AddCurve(path, points, count, tension, false);
}

GpStatus GdipAddPathClosedCurve2(GpPath* path, const GpPointF* points, INT count, REAL tension)
{
    return AddCurve(path, points, count, tension, true);
}

GpStatus GdipWidenPath(GpPath* path, GpPen* pen, GpMatrix* matrix, REAL flatness)
{
    // The flatness is tested for being finite and otherwise has no effect, as the stroke is kept
    // as a pen and not turned into a polygon here. A second widening is refused because the shape
    // holds a single pen.
    return platform::gdiplus::WithMarkedPair<GpPath, GpPen>(path, pen, [&](GpPath& p, const GpPen& widening) {
        if (!std::isfinite(flatness))
            return Gdiplus::InvalidParameter;
        if (matrix != nullptr || p.shape.widenedWith)
            return Gdiplus::NotImplemented;
        // A copy, so that changing or deleting the caller's pen later does not alter the path.
        p.shape.widenedWith = platform::gdiplus::CopyPen(widening);
        return Gdiplus::Ok;
    });
}

GpStatus GdipGetPathWorldBounds(GpPath* path, GpRectF* bounds, const GpMatrix* matrix, const GpPen* pen)
{
    return WithPath(path, [&](GpPath& p) {
        if (bounds == nullptr)
            return Gdiplus::InvalidParameter;
        if (matrix != nullptr || pen != nullptr)
            return Gdiplus::NotImplemented;
        const platform::gdiplus::PathShape& shape = p.shape;
        // A widened path without figures takes this way too and gets the empty rectangle.
        if (!shape.widenedWith || shape.figures.IsEmpty()) {
            *bounds = shape.figures.FlatBounds();
            return Gdiplus::Ok;
        }
        // The stroke's own reach: half the width, further at square caps and miter joins.
        Scratch scratch;
        // The scratch context keeps its identity matrix, so the extents come back in the path's
        // own coordinates and the pen's width counts in the same units.
        cairo_t* context = scratch.context.get();
        shape.figures.AppendTo(context);
        SetStroke(context, *shape.widenedWith);
        double left = 0, top = 0, right = 0, bottom = 0;
        cairo_stroke_extents(context, &left, &top, &right, &bottom);
        *bounds = GpRectF(static_cast<REAL>(left), static_cast<REAL>(top), static_cast<REAL>(right - left),
                          static_cast<REAL>(bottom - top));
        return Gdiplus::Ok;
    });
}

GpStatus GdipIsVisiblePathPoint(GpPath* path, REAL x, REAL y, GpGraphics* graphics, BOOL* result)
{
    if (!IsStarted())
        return Gdiplus::GdiplusNotInitialized;
    Marked<GpPath> marked;
    Status status = marked.Take(path);
    if (status != Gdiplus::Ok)
        return status;
    // Declared outside the condition so that it still holds the graphics when the world matrix is
    // read further down.
    Marked<GpGraphics> markedGraphics;
    if (graphics != nullptr) {
        status = markedGraphics.Take(graphics);
        if (status != Gdiplus::Ok)
            return status;
    }
    if (result == nullptr || !AreFinite({x, y}))
        return Gdiplus::InvalidParameter;
    // The result is written only once every argument has passed; a path without figures then
    // answers FALSE.
    const platform::gdiplus::PathShape& shape = marked->shape;
    *result = FALSE;
    if (shape.figures.IsEmpty())
        return Gdiplus::Ok;
    Scratch scratch;
    cairo_t* context = scratch.context.get();
    // Must come before AppendTo: cairo transforms points as they are added, so a matrix set
    // afterwards would not move them. Without a graphics the test runs in the path's own
    // coordinates.
    if (graphics != nullptr)
        cairo_set_matrix(context, &markedGraphics->world);
    shape.figures.AppendTo(context);
    if (shape.widenedWith) {
        double px = x, py = y;
        // With a world scale of 2, a pen of width 4 along y = 0 and the point (5, 1.5), a pixel
        // pen compares 3 device pixels with its reach of 2 and misses. A world pen compares 1.5
        // with 2 and hits.
        if (shape.widenedWith->unit == Gdiplus::UnitPixel) {
            // A pixel pen's width is the same whatever the world transform.
            cairo_user_to_device(context, &px, &py);
            // Only after the point has been converted, which needs the old matrix. The path
            // already in the context keeps its device position, and the width now counts in
            // pixels.
            cairo_identity_matrix(context);
        }
        SetStroke(context, *shape.widenedWith);
        *result = cairo_in_stroke(context, px, py) ? TRUE : FALSE;
        return Gdiplus::Ok;
    }
    // Cairo closes open figures for this test, and takes the point through the same matrix as the
    // path.
    cairo_set_fill_rule(context, shape.mode == Gdiplus::FillModeWinding ? CAIRO_FILL_RULE_WINDING
                                                                         : CAIRO_FILL_RULE_EVEN_ODD);
    *result = cairo_in_fill(context, x, y) ? TRUE : FALSE;
    return Gdiplus::Ok;
}

namespace {

// Hands the callback the path's shape instead of the path object, with both handles resolved.
template <class Paint>
Status WithGraphicsAndPath(GpGraphics* graphicsHandle, GpPath* pathHandle, Paint&& paint)
{
    return platform::gdiplus::WithMarkedPair<GpGraphics, GpPath>(
        graphicsHandle, pathHandle, [&](GpGraphics& graphics, GpPath& path) { return paint(graphics, path.shape); });
}

}

GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path)
{
    return WithGraphicsAndPath(graphics, path, [&](GpGraphics& g, const platform::gdiplus::PathShape& shape) {
        Marked<GpPen> marked;
        // Taken before the shape is looked at, so a bad pen is reported even when the path is
        // empty.
        const Status status = marked.Take(pen);
        if (status != Gdiplus::Ok)
            return status;
        if (shape.widenedWith)
            return Gdiplus::NotImplemented;
        if (shape.figures.IsEmpty())
            return Gdiplus::Ok;
        // The control points are passed too, as a hull that holds the curves; the callback puts
        // the real outline into the context. AllClosed is true only if no figure has open ends.
        return platform::gdiplus::StrokeOutline(g, *marked, shape.figures.AllPoints(), shape.figures.AllClosed(),
                                                [&](cairo_t* context) { shape.figures.AppendTo(context); });
    });
}

GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path)
{
    return WithGraphicsAndPath(graphics, path, [&](GpGraphics& g, const platform::gdiplus::PathShape& shape) {
        Marked<platform::gdiplus::BrushObject> marked;
        const Status status = marked.Take(brush);
        if (status != Gdiplus::Ok)
            return status;
        // The whole shape goes along, so the fill mode and the widening pen reach FillShape; this
        // function does not treat a widened path separately.
        return platform::gdiplus::FillShape(g, marked->fill, shape);
    });
}
