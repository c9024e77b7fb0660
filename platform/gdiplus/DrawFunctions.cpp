/*
 * Draws lines, polygons, rectangles, ellipses and cardinal curves, each with REAL and INT
 * coordinates. The exported calls only pick a helper and its closed flag, tension, fill mode or
 * box shape. The helpers get both objects through WithPen or WithBrush, check the arguments inside
 * the callback, and hand StrokeOutline or FillOutline two matching things: a list of points in
 * double precision and a callback that adds the shape to a cairo path. Nothing is kept between
 * calls.
 */
#include "platform/gdiplus/CardinalSpline.h"
#include "platform/gdiplus/GraphicsDrawing.h"

#include <cmath>
#include <utility>

using Gdiplus::REAL;
using Gdiplus::Status;
using platform::gdiplus::AreFinite;
using platform::gdiplus::BoxCorners;
using platform::gdiplus::FigurePoint;

namespace {

using Figure = std::vector<FigurePoint>;

// Widens either point type to double, so that the code after it has one form to deal with. The
// count goes unchecked into the reserve, where a negative one would become huge, so callers refuse
// null points and small counts first.
template <class Point>
Figure FigureOf(const Point* points, INT count)
{
    Figure figure;
    figure.reserve(static_cast<std::size_t>(count));
    for (INT i = 0; i < count; ++i)
        figure.push_back({static_cast<double>(points[i].X), static_cast<double>(points[i].Y)});
    return figure;
}

// Draws with the marked graphics and pen; `stroke` gets both.
template <class Stroke>
Status WithPen(GpGraphics* graphicsHandle, GpPen* penHandle, Stroke&& stroke)
{
    return platform::gdiplus::WithMarkedPair<GpGraphics, GpPen>(graphicsHandle, penHandle, std::forward<Stroke>(stroke));
}

// The counterpart of WithPen for fills. `paint` gets the Fill inside the brush object, not the
// object itself, so the helpers need not know which kind of brush the handle names.
template <class Paint>
Status WithBrush(GpGraphics* graphicsHandle, GpBrush* brushHandle, Paint&& paint)
{
    return platform::gdiplus::WithMarkedPair<GpGraphics, platform::gdiplus::BrushObject>(
        graphicsHandle, brushHandle,
        [&](GpGraphics& graphics, platform::gdiplus::BrushObject& brush) { return paint(graphics, brush.fill); });
}

// Reads points[0] without asking, so the figure must not be empty; the callers' count checks see
// to that. Closing the path gives the first point a join, where an open path would have two capped
// ends.
void AddPolyline(cairo_t* context, const Figure& points, bool closed)
{
    cairo_move_to(context, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        cairo_line_to(context, points[i].x, points[i].y);
    if (closed)
        cairo_close_path(context);
}

// Expects a start point and then three points for each segment, as CardinalBeziers lays them out.
// With 7 points the loop runs at i = 1 and i = 4 and ends at 7. A closed list already ends on its
// first point, so closing adds a join there rather than another visible edge.
void AddBeziers(cairo_t* context, const Figure& beziers, bool closed)
{
    cairo_move_to(context, beziers[0].x, beziers[0].y);
    for (std::size_t i = 1; i + 2 < beziers.size(); i += 3)
        cairo_curve_to(context, beziers[i].x, beziers[i].y, beziers[i + 1].x, beziers[i + 1].y, beziers[i + 2].x,
                       beziers[i + 2].y);
    if (closed)
        cairo_close_path(context);
}

// A box's shape added to the context's path: the rectangle itself, or the ellipse it holds.
using BoxShape = void (*)(cairo_t* context, double x, double y, double width, double height);

void AddRectangle(cairo_t* context, double x, double y, double width, double height)
{
    cairo_rectangle(context, x, y, width, height);
}

// The ellipse in the box as a closed figure; none for a box without area.
void AddEllipse(cairo_t* context, double x, double y, double width, double height)
{
    // A scale of 0 has no inverse, and cairo would put the whole context into an error state.
    if (width <= 0 || height <= 0)
        return;
    // Cairo transforms points as they are added, so the scale shapes the path alone. Restoring it
    // here keeps a later stroke's pen from being stretched with the ellipse.
    cairo_save(context);
    cairo_translate(context, x + width / 2, y + height / 2);
    // A box of 100 by 50 at (0, 0) moves the origin to (50, 25) and scales by 50 and 25, so the
    // unit circle fills it.
    cairo_scale(context, width / 2, height / 2);
    // Without this, the arc would be joined by a line to a current point left in the path.
    cairo_new_sub_path(context);
    cairo_arc(context, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(context);
    cairo_restore(context);
}

template <class Point>
Status DrawPolyline(GpGraphics* graphics, GpPen* pen, const Point* points, INT count, bool closed)
{
    return WithPen(graphics, pen, [&](GpGraphics& g, GpPen& p) {
        if (points == nullptr || count < (closed ? 3 : 2))
            return Gdiplus::InvalidParameter;
        const Figure figure = FigureOf(points, count);
        return platform::gdiplus::StrokeOutline(g, p, figure, closed,
                                                [&](cairo_t* context) { AddPolyline(context, figure, closed); });
    });
}

// The figure handed on holds the control points as well as the points on the curve. A cubic Bézier
// stays within the hull of its control points, so their extent covers the curve. Four points make
// 10 Bézier points when open and 13 when closed.
template <class Point>
Status DrawCurve(GpGraphics* graphics, GpPen* pen, const Point* points, INT count, REAL tension, bool closed)
{
    return WithPen(graphics, pen, [&](GpGraphics& g, GpPen& p) {
        if (points == nullptr || count < (closed ? 3 : 2) || !std::isfinite(tension))
            return Gdiplus::InvalidParameter;
        const Figure beziers = platform::gdiplus::CardinalBeziers(FigureOf(points, count), tension, closed);
        return platform::gdiplus::StrokeOutline(g, p, beziers, closed,
                                                [&](cairo_t* context) { AddBeziers(context, beziers, closed); });
    });
}

// The path is closed here, so the caller need not repeat the first point.
template <class Point>
Status FillPolygon(GpGraphics* graphics, GpBrush* brush, const Point* points, INT count, GpFillMode mode)
{
    return WithBrush(graphics, brush, [&](GpGraphics& g, const platform::gdiplus::Fill& fill) {
        if (points == nullptr || count < 3 || (mode != Gdiplus::FillModeAlternate && mode != Gdiplus::FillModeWinding))
            return Gdiplus::InvalidParameter;
        const Figure figure = FigureOf(points, count);
        return platform::gdiplus::FillOutline(g, fill, mode, figure,
                                              [&](cairo_t* context) { AddPolyline(context, figure, true); });
    });
}

// The figure is the box's four corners even for an ellipse, where they give only its extent;
// `shape` adds the real outline. Integer boxes arrive as doubles, so x + width cannot overflow as
// it could in INT.
Status DrawBox(GpGraphics* graphics, GpPen* pen, double x, double y, double width, double height, BoxShape shape)
{
    return WithPen(graphics, pen, [&](GpGraphics& g, GpPen& p) {
        if (!AreFinite({x, y, width, height}))
            return Gdiplus::InvalidParameter;
        return platform::gdiplus::StrokeOutline(g, p, BoxCorners(x, y, width, height), true, [&](cairo_t* context) {
            shape(context, x, y, width, height);
        });
    });
}

Status FillBox(GpGraphics* graphics, GpBrush* brush, double x, double y, double width, double height, BoxShape shape)
{
    return WithBrush(graphics, brush, [&](GpGraphics& g, const platform::gdiplus::Fill& fill) {
        if (!AreFinite({x, y, width, height}))
            return Gdiplus::InvalidParameter;
        // Neither shape crosses itself, so both fill modes would paint the same area.
        return platform::gdiplus::FillOutline(g, fill, Gdiplus::FillModeAlternate, BoxCorners(x, y, width, height),
                                              [&](cairo_t* context) { shape(context, x, y, width, height); });
    });
}

// Divided by 3 in CardinalBeziers, this sets each control point off by a sixth of the vector
// between the neighbouring points.
constexpr REAL kDefaultTension = 0.5f;

}

// An open polyline of two points, the fewest DrawPolyline takes.
GpStatus GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
{
    const GpPointF points[] = {{x1, y1}, {x2, y2}};
    return DrawPolyline(graphics, pen, points, 2, false);
}

GpStatus GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2)
{
    // Kept as integers until FigureOf makes doubles of them; a float would round some values above
    // 16777216.
    const GpPoint points[] = {{x1, y1}, {x2, y2}};
    return DrawPolyline(graphics, pen, points, 2, false);
}

GpStatus GdipDrawLines(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count)
{
    return DrawPolyline(graphics, pen, points, count, false);
}

GpStatus GdipDrawLinesI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count)
{
    return DrawPolyline(graphics, pen, points, count, false);
}

GpStatus GdipDrawPolygon(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count)
{
    return DrawPolyline(graphics, pen, points, count, true);
}

GpStatus GdipDrawPolygonI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count)
{
    return DrawPolyline(graphics, pen, points, count, true);
}

GpStatus GdipFillPolygon(GpGraphics* graphics, GpBrush* brush, const GpPointF* points, INT count, GpFillMode mode)
{
    return FillPolygon(graphics, brush, points, count, mode);
}

GpStatus GdipFillPolygonI(GpGraphics* graphics, GpBrush* brush, const GpPoint* points, INT count, GpFillMode mode)
{
    return FillPolygon(graphics, brush, points, count, mode);
}

GpStatus GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height)
{
    return DrawBox(graphics, pen, x, y, width, height, AddRectangle);
}

GpStatus GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height)
{
    return DrawBox(graphics, pen, x, y, width, height, AddRectangle);
}

GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height)
{
    return FillBox(graphics, brush, x, y, width, height, AddRectangle);
}

GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height)
{
    return FillBox(graphics, brush, x, y, width, height, AddRectangle);
}

// A box without area adds nothing to the path, yet its corners still go to StrokeOutline.
GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height)
{
    return DrawBox(graphics, pen, x, y, width, height, AddEllipse);
}

GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height)
{
    return DrawBox(graphics, pen, x, y, width, height, AddEllipse);
}

GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height)
{
    return FillBox(graphics, brush, x, y, width, height, AddEllipse);
}

GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height)
{
    return FillBox(graphics, brush, x, y, width, height, AddEllipse);
}

// With just two points the curve is a straight line, as each end serves as its own outer
// neighbour.
GpStatus GdipDrawCurve(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count)
{
    return DrawCurve(graphics, pen, points, count, kDefaultTension, false);
}

GpStatus GdipDrawCurveI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count)
{
    return DrawCurve(graphics, pen, points, count, kDefaultTension, false);
}

// The tension has no range, but it must be finite: a NaN would spread into the control points.
GpStatus GdipDrawCurve2(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count, REAL tension)
{
    return DrawCurve(graphics, pen, points, count, tension, false);
}

GpStatus GdipDrawCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, REAL tension)
{
    return DrawCurve(graphics, pen, points, count, tension, false);
}

GpStatus GdipDrawClosedCurve(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count)
{
    return DrawCurve(graphics, pen, points, count, kDefaultTension, true);
}

GpStatus GdipDrawClosedCurveI(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count)
{
    return DrawCurve(graphics, pen, points, count, kDefaultTension, true);
}

GpStatus GdipDrawClosedCurve2(GpGraphics* graphics, GpPen* pen, const GpPointF* points, INT count, REAL tension)
{
    return DrawCurve(graphics, pen, points, count, tension, true);
}

GpStatus GdipDrawClosedCurve2I(GpGraphics* graphics, GpPen* pen, const GpPoint* points, INT count, REAL tension)
{
    return DrawCurve(graphics, pen, points, count, tension, true);
}
