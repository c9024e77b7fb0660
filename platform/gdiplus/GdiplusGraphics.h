/*
 * Each call unwraps the objects it is given into flat handles, passes them on with this graphics'
 * own handle, and returns the status through Keep. Overloads with REAL coordinates reach the plain
 * flat functions and those with Point or Rect the ones ending in I, while PointF and RectF forms
 * mostly unpack into the REAL overloads. A later success does not clear a kept failure, and a
 * later failure replaces it, so a run of calls can be checked once at the end with GetLastStatus.
 */
#pragma once
// A thin class over the flat graphics object: it owns its handle and keeps its last failing
// status; the pens and brushes it is given stay the caller's.
#include "platform/gdiplus/GdiplusPath.h"
#include "platform/gdiplus/GdiplusPen.h"

namespace Gdiplus {

class Graphics : public LastStatus {
public:
    // The member's null initializer runs before this body, so the destructor has a defined value
    // to test even when the creation fails without writing a handle.
    explicit Graphics(HDC dc) { Keep(GdipCreateFromHDC(dc, &m_graphics)); }
    ~Graphics()
    {
        if (m_graphics != nullptr)
            GdipDeleteGraphics(m_graphics);
    }
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status SetSmoothingMode(SmoothingMode mode) { return Keep(GdipSetSmoothingMode(m_graphics, mode)); }
    Status SetInterpolationMode(InterpolationMode mode) { return Keep(GdipSetInterpolationMode(m_graphics, mode)); }
    // The order decides which transform a point meets first. With the default prepend,
    // TranslateTransform(10, 0) and then RotateTransform(90) turn (1, 0) into (0, 1) first and
    // then move it to (10, 1). With append for the second call, the point moves to (11, 0) first
    // and then turns to (0, 11).
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend)
    {
        return Keep(GdipTranslateWorldTransform(m_graphics, dx, dy, order));
    }
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend)
    {
        return Keep(GdipRotateWorldTransform(m_graphics, angle, order));
    }
    // The transform lasts from call to call, so translations and rotations add up until this sets
    // it back to identity.
    Status ResetTransform() { return Keep(GdipResetWorldTransform(m_graphics)); }
    // The destination space comes before the source, and the results overwrite the array passed
    // in; keep a copy if the old points are still needed.
    Status TransformPoints(CoordinateSpace destination, CoordinateSpace source, PointF* points, INT count)
    {
        return Keep(GdipTransformPoints(m_graphics, destination, source, points, count));
    }
    Status TransformPoints(CoordinateSpace destination, CoordinateSpace source, Point* points, INT count)
    {
        return Keep(GdipTransformPointsI(m_graphics, destination, source, points, count));
    }

    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2)
    {
        return Keep(GdipDrawLine(m_graphics, PenOf(pen), x1, y1, x2, y2));
    }
    // Four INT arguments choose this overload and four REAL ones the one above. A mix of the two
    // is ambiguous and does not compile, so cast the odd ones.
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2)
    {
        return Keep(GdipDrawLineI(m_graphics, PenOf(pen), x1, y1, x2, y2));
    }
    // Goes through the REAL overload, which already keeps the status, so no second Keep is needed.
    Status DrawLine(const Pen* pen, const PointF& from, const PointF& to)
    {
        return DrawLine(pen, from.X, from.Y, to.X, to.Y);
    }
    Status DrawLines(const Pen* pen, const PointF* points, INT count)
    {
        return Keep(GdipDrawLines(m_graphics, PenOf(pen), points, count));
    }
    Status DrawLines(const Pen* pen, const Point* points, INT count)
    {
        return Keep(GdipDrawLinesI(m_graphics, PenOf(pen), points, count));
    }
    // There is no overload for four INT values, so they convert to REAL here. A float holds whole
    // numbers exactly only up to 16777216 (16777217 becomes 16777216); passing a Rect keeps them
    // integers.
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
    {
        return Keep(GdipDrawRectangle(m_graphics, PenOf(pen), x, y, width, height));
    }
    Status DrawRectangle(const Pen* pen, const RectF& r) { return DrawRectangle(pen, r.X, r.Y, r.Width, r.Height); }
    Status DrawRectangle(const Pen* pen, const Rect& r)
    {
        return Keep(GdipDrawRectangleI(m_graphics, PenOf(pen), r.X, r.Y, r.Width, r.Height));
    }
    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
    {
        return Keep(GdipFillRectangle(m_graphics, BrushOf(brush), x, y, width, height));
    }
    Status FillRectangle(const Brush* brush, const RectF& r) { return FillRectangle(brush, r.X, r.Y, r.Width, r.Height); }
    Status FillRectangle(const Brush* brush, const Rect& r)
    {
        return Keep(GdipFillRectangleI(m_graphics, BrushOf(brush), r.X, r.Y, r.Width, r.Height));
    }
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height)
    {
        return Keep(GdipDrawEllipse(m_graphics, PenOf(pen), x, y, width, height));
    }
    Status DrawEllipse(const Pen* pen, const RectF& r) { return DrawEllipse(pen, r.X, r.Y, r.Width, r.Height); }
    Status DrawEllipse(const Pen* pen, const Rect& r)
    {
        return Keep(GdipDrawEllipseI(m_graphics, PenOf(pen), r.X, r.Y, r.Width, r.Height));
    }
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height)
    {
        return Keep(GdipFillEllipse(m_graphics, BrushOf(brush), x, y, width, height));
    }
    Status FillEllipse(const Brush* brush, const RectF& r) { return FillEllipse(brush, r.X, r.Y, r.Width, r.Height); }
    Status FillEllipse(const Brush* brush, const Rect& r)
    {
        return Keep(GdipFillEllipseI(m_graphics, BrushOf(brush), r.X, r.Y, r.Width, r.Height));
    }
    // Joins the last point back to the first, which DrawLines does not: three points give three
    // sides here and two there.
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count)
    {
        return Keep(GdipDrawPolygon(m_graphics, PenOf(pen), points, count));
    }
    Status DrawPolygon(const Pen* pen, const Point* points, INT count)
    {
        return Keep(GdipDrawPolygonI(m_graphics, PenOf(pen), points, count));
    }
    // The mode matters where the outline crosses itself. The middle of a five-pointed star drawn
    // in one stroke is wound round twice: alternate mode leaves it empty because two is even,
    // winding mode fills it.
    Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode mode = FillModeAlternate)
    {
        return Keep(GdipFillPolygon(m_graphics, BrushOf(brush), points, count, mode));
    }
    Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode mode = FillModeAlternate)
    {
        return Keep(GdipFillPolygonI(m_graphics, BrushOf(brush), points, count, mode));
    }
    Status DrawCurve(const Pen* pen, const PointF* points, INT count)
    {
        return Keep(GdipDrawCurve(m_graphics, PenOf(pen), points, count));
    }
    // Only PointF arrays can be given a tension; the Point overload has none. A tension of 0 gives
    // straight segments, and larger values bend the curve more.
    Status DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension)
    {
        return Keep(GdipDrawCurve2(m_graphics, PenOf(pen), points, count, tension));
    }
    Status DrawCurve(const Pen* pen, const Point* points, INT count)
    {
        return Keep(GdipDrawCurveI(m_graphics, PenOf(pen), points, count));
    }
    Status DrawClosedCurve(const Pen* pen, const PointF* points, INT count)
    {
        return Keep(GdipDrawClosedCurve(m_graphics, PenOf(pen), points, count));
    }
    Status DrawClosedCurve(const Pen* pen, const PointF* points, INT count, REAL tension)
    {
        return Keep(GdipDrawClosedCurve2(m_graphics, PenOf(pen), points, count, tension));
    }
    Status DrawClosedCurve(const Pen* pen, const Point* points, INT count)
    {
        return Keep(GdipDrawClosedCurveI(m_graphics, PenOf(pen), points, count));
    }

    // A null path is passed on as a null handle, not read through, so the flat call decides the
    // status. FillRegion, DrawString and MeasureString treat their optional objects the same way.
    Status DrawPath(const Pen* pen, const GraphicsPath* path)
    {
        return Keep(GdipDrawPath(m_graphics, PenOf(pen), path != nullptr ? path->Handle() : nullptr));
    }
    Status FillPath(const Brush* brush, const GraphicsPath* path)
    {
        return Keep(GdipFillPath(m_graphics, BrushOf(brush), path != nullptr ? path->Handle() : nullptr));
    }
    Status FillRegion(const Brush* brush, const Region* region)
    {
        return Keep(GdipFillRegion(m_graphics, BrushOf(brush), region != nullptr ? region->Handle() : nullptr));
    }
    Status DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                      const StringFormat* format, const Brush* brush)
    {
        return Keep(GdipDrawString(m_graphics, text, length, font != nullptr ? font->Handle() : nullptr, &layout,
                                   format != nullptr ? format->Handle() : nullptr, BrushOf(brush)));
    }
    // Const, yet a failure is still recorded, since Keep writes a mutable member. The layout
    // rectangle is input only; the measured one comes back in `bounds`, and the two counts may be
    // left out.
    Status MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                         const StringFormat* format, RectF* bounds, INT* charactersFitted = nullptr,
                         INT* linesFilled = nullptr) const
    {
        return Keep(GdipMeasureString(m_graphics, text, length, font != nullptr ? font->Handle() : nullptr, &layout,
                                      format != nullptr ? format->Handle() : nullptr, bounds, charactersFitted,
                                      linesFilled));
    }

    GpGraphics* Handle() const { return m_graphics; }

private:
    // These two let a null pen or brush reach the flat call as a null handle, where calling Handle
    // on it would be undefined.
    static GpPen* PenOf(const Pen* pen) { return pen != nullptr ? pen->Handle() : nullptr; }
    static GpBrush* BrushOf(const Brush* brush) { return brush != nullptr ? brush->Handle() : nullptr; }
    GpGraphics* m_graphics = nullptr;
};

// The body stands here because it needs the full Graphics class, which the path header only
// declares. Code that calls IsVisible must therefore include this header. FALSE also comes back
// when the call fails without writing an answer, so look at GetLastStatus where the difference
// matters.
inline BOOL GraphicsPath::IsVisible(REAL x, REAL y, const Graphics* graphics) const
{
    BOOL visible = FALSE;
    Keep(GdipIsVisiblePathPoint(m_path, x, y, graphics != nullptr ? graphics->Handle() : nullptr, &visible));
    return visible;
}

}
