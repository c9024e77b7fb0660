/*
 * A GraphicsPath collects figures through its Add calls, and a Region is built from a path or
 * combined with further ones. Both pass their handles to flat calls and send each status through
 * Keep, so a chain of Add calls can be checked once afterwards. Pens, families, formats and paths
 * are borrowed for the one call, and a null one goes on as a null handle.
 */
#pragma once
// Thin classes over the flat path and region: each owns its handle and keeps its last failing
// status. No transform objects exist, so the calls that take one take none here.
#include "platform/gdiplus/GdiplusFont.h"
#include "platform/gdiplus/GdiplusPen.h"

namespace Gdiplus {

// A declaration is enough for the pointers below, and it spares this header from including the
// graphics one, which includes this.
class Graphics;

class GraphicsPath : public LastStatus {
public:
    explicit GraphicsPath(FillMode mode = FillModeAlternate) { Keep(GdipCreatePath(mode, &m_path)); }
    ~GraphicsPath()
    {
        if (m_path != nullptr)
            GdipDeletePath(m_path);
    }
    GraphicsPath(const GraphicsPath&) = delete;
    GraphicsPath& operator=(const GraphicsPath&) = delete;

    Status Reset() { return Keep(GdipResetPath(m_path)); }
    INT GetPointCount() const
    {
        INT count = 0;
        Keep(GdipGetPointCount(m_path, &count));
        return count;
    }
    // Begins a new figure and leaves the current one open; CloseFigure instead draws a line back
    // to the figure's start.
    Status StartFigure() { return Keep(GdipStartPathFigure(m_path)); }
    Status CloseFigure() { return Keep(GdipClosePathFigure(m_path)); }
    // Within an open figure a new line is joined to the last point: (0, 0)-(10, 0) and then (10,
    // 10)-(0, 10) also gives the side from (10, 0) to (10, 10).
    Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2) { return Keep(GdipAddPathLine(m_path, x1, y1, x2, y2)); }
    Status AddLine(const PointF& from, const PointF& to) { return AddLine(from.X, from.Y, to.X, to.Y); }
    Status AddLines(const PointF* points, INT count) { return Keep(GdipAddPathLine2(m_path, points, count)); }
    Status AddPolygon(const PointF* points, INT count) { return Keep(GdipAddPathPolygon(m_path, points, count)); }
    Status AddRectangle(const RectF& r) { return Keep(GdipAddPathRectangle(m_path, r.X, r.Y, r.Width, r.Height)); }
    Status AddEllipse(REAL x, REAL y, REAL width, REAL height)
    {
        return Keep(GdipAddPathEllipse(m_path, x, y, width, height));
    }
    Status AddEllipse(const RectF& r) { return AddEllipse(r.X, r.Y, r.Width, r.Height); }
    // Angles are in degrees, clockwise from the x axis. In a 100 by 100 box at the origin, start 0
    // and sweep 90 run from (100, 50) to (50, 100).
    Status AddPie(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
    {
        return Keep(GdipAddPathPie(m_path, x, y, width, height, startAngle, sweepAngle));
    }
    Status AddPie(const RectF& r, REAL startAngle, REAL sweepAngle)
    {
        return AddPie(r.X, r.Y, r.Width, r.Height, startAngle, sweepAngle);
    }
    Status AddCurve(const PointF* points, INT count, REAL tension = 0.5f)
    {
        return Keep(GdipAddPathCurve2(m_path, points, count, tension));
    }
    Status AddClosedCurve(const PointF* points, INT count, REAL tension = 0.5f)
    {
        return Keep(GdipAddPathClosedCurve2(m_path, points, count, tension));
    }
    Status AddString(const WCHAR* text, INT length, const FontFamily* family, INT style, REAL emSize,
                     const RectF& layout, const StringFormat* format)
    {
        return Keep(GdipAddPathString(m_path, text, length, family != nullptr ? family->Handle() : nullptr, style,
                                      emSize, &layout, format != nullptr ? format->Handle() : nullptr));
    }
    // Replaces the path with the outline of its stroke, so the original line is gone afterwards. A
    // smaller flatness follows curves more closely, with more points.
    Status Widen(const Pen* pen, REAL flatness = 0.25f)
    {
        return Keep(GdipWidenPath(m_path, pen != nullptr ? pen->Handle() : nullptr, nullptr, flatness));
    }
    // No pen is passed, so the bounds leave out stroke width: a pen 10 wide reaches about 5 beyond
    // them.
    Status GetBounds(RectF* bounds) const { return Keep(GdipGetPathWorldBounds(m_path, bounds, nullptr, nullptr)); }
    // Defined with Graphics.
    BOOL IsVisible(REAL x, REAL y, const Graphics* graphics = nullptr) const;
    BOOL IsVisible(const PointF& point, const Graphics* graphics = nullptr) const
    {
        return IsVisible(point.X, point.Y, graphics);
    }

    GpPath* Handle() const { return m_path; }

private:
    GpPath* m_path = nullptr;
};

class Region : public LastStatus {
public:
    // A region made without a path is infinite: Intersect then cuts it down to the path, while
    // Union changes nothing.
    Region() { Keep(GdipCreateRegion(&m_region)); }
    explicit Region(const GraphicsPath* path)
    {
        Keep(GdipCreateRegionPath(path != nullptr ? path->Handle() : nullptr, &m_region));
    }
    ~Region()
    {
        if (m_region != nullptr)
            GdipDeleteRegion(m_region);
    }
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    Status Intersect(const GraphicsPath* path) { return Combine(path, CombineModeIntersect); }
    Status Union(const GraphicsPath* path) { return Combine(path, CombineModeUnion); }
    Status Xor(const GraphicsPath* path) { return Combine(path, CombineModeXor); }
    Status Exclude(const GraphicsPath* path) { return Combine(path, CombineModeExclude); }

    GpRegion* Handle() const { return m_region; }

private:
    // The region is the left operand and receives the result, so Exclude takes the path away from
    // the region and not the reverse.
    Status Combine(const GraphicsPath* path, CombineMode mode)
    {
        return Keep(GdipCombineRegionPath(m_region, path != nullptr ? path->Handle() : nullptr, mode));
    }
    GpRegion* m_region = nullptr;
};

}
