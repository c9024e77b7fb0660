#include "platform/gdi/ShapeFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/LinePixels.h"
#include "platform/gdi/PackedPixels.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/PixelBlock.h"
#include "platform/gdi/ShortStrokes.h"
#include "platform/gdi/SystemColors.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

using platform::DeviceContext;

namespace {

LONG Clamped(long long value)
{
    return static_cast<LONG>(std::clamp<long long>(value, INT_MIN / 2, INT_MAX / 2));
}

// The points' bounds grown by `margin` pixels on every side, kept within what the drawing code
// can add to without overflow.
RECT BoundsOf(std::span<const POINT> points, long long margin)
{
    long long left = points[0].x, top = points[0].y, right = points[0].x, bottom = points[0].y;
    for (const POINT& p : points) {
        left = std::min<long long>(left, p.x);
        top = std::min<long long>(top, p.y);
        right = std::max<long long>(right, p.x);
        bottom = std::max<long long>(bottom, p.y);
    }
    return RECT{Clamped(left - margin), Clamped(top - margin), Clamped(right + margin + 1),
                Clamped(bottom + margin + 1)};
}

// Past a few million pixels a line covers everything a surface can hold, and cairo's fixed
// point numbers end there. A pen wider than a pixel is as wide in logical units as it says.
int StrokeWidth(const DeviceContext& dc, const platform::Pen& pen)
{
    if (pen.Width() <= 1)
        return std::max(pen.Width(), 1);
    return std::clamp(static_cast<int>(std::lround(pen.Width() * dc.LengthScale())), 1, 1 << 22);
}

// The DC when its mapping mode scales: shapes then map their points to device pixels and draw
// those in a DeviceSpace.
std::shared_ptr<DeviceContext> ScaledContext(HDC dc)
{
    auto found = platform::LookUpDeviceContext(dc);
    return found && found->IsScaled() ? found : nullptr;
}

cairo_line_cap_t CapOf(const platform::Pen& pen)
{
    switch (pen.EndCap()) {
    case PS_ENDCAP_SQUARE: return CAIRO_LINE_CAP_SQUARE;
    case PS_ENDCAP_FLAT: return CAIRO_LINE_CAP_BUTT;
    default: return CAIRO_LINE_CAP_ROUND;
    }
}

cairo_line_join_t JoinOf(const platform::Pen& pen)
{
    switch (pen.Join()) {
    case PS_JOIN_BEVEL: return CAIRO_LINE_JOIN_BEVEL;
    case PS_JOIN_MITER: return CAIRO_LINE_JOIN_MITER;
    default: return CAIRO_LINE_JOIN_ROUND;
    }
}

// Paints the runs, moved by `at`, in the colour under `mix`. A drawing in place (a solid copy onto
// a bitmap kept in 24 bits) writes the colour's bytes into the bitmap's bits within the clip.
void PaintRuns(platform::DeviceDrawing& drawing, const std::vector<cairo_rectangle_int_t>& runs, POINT at,
               COLORREF color, int mix)
{
    const platform::Paint paint = platform::Paint::Solid(color);
    if (drawing.PackedBytes() != 3) {
        for (const cairo_rectangle_int_t& r : runs)
            platform::PaintRectangle(drawing, paint, mix,
                                     RECT{at.x + r.x, at.y + r.y, at.x + r.x + r.width, at.y + r.y + r.height});
        return;
    }
    const std::uint32_t colour = paint.Pixel();
    const POINT offset{at.x + drawing.SurfaceOffset().x, at.y + drawing.SurfaceOffset().y};
    // Runs are a few pixels each, and a clip is mostly one rectangle: its rectangles are read once.
    const cairo_region_t* clip = drawing.SurfaceClip();
    const int parts = cairo_region_num_rectangles(clip);
    std::array<cairo_rectangle_int_t, 4> few{};
    std::vector<cairo_rectangle_int_t> many;
    std::span<cairo_rectangle_int_t> visible(few.data(), 0);
    if (parts > static_cast<int>(few.size())) {
        many.resize(static_cast<std::size_t>(parts));
        visible = std::span<cairo_rectangle_int_t>(many);
    } else {
        visible = std::span<cairo_rectangle_int_t>(few.data(), static_cast<std::size_t>(parts));
    }
    for (int i = 0; i < parts; ++i)
        cairo_region_get_rectangle(clip, i, &visible[static_cast<std::size_t>(i)]);
    for (const cairo_rectangle_int_t& r : runs) {
        const int left = offset.x + r.x;
        const int top = offset.y + r.y;
        for (const cairo_rectangle_int_t& part : visible) {
            const int x0 = std::max(left, part.x);
            const int x1 = std::min(left + r.width, part.x + part.width);
            const int y0 = std::max(top, part.y);
            const int y1 = std::min(top + r.height, part.y + part.height);
            for (int y = y0; y < y1 && x0 < x1; ++y)
                platform::PackEachPixel(drawing.PackedRow(y) + static_cast<std::ptrdiff_t>(x0) * 3, x1 - x0,
                                        [colour](int) { return colour; });
        }
    }
}

// Strokes the points with the pen under the DC's mix mode. A one-pixel pen sets exactly the
// pixels of each segment, end points excluded, its style going on from `*phase` (updated; null:
// from the pattern's start), the skipped pixels in the background colour in OPAQUE mode. A wider
// pen is stroked centred on the line with its caps, joins and dashes.
void StrokePoints(DeviceContext& dc, const platform::Pen& pen, std::span<const POINT> points, bool closed,
                  int* phase = nullptr)
{
    if (pen.IsNull() || points.size() < 2)
        return;
    const int width = StrokeWidth(dc, pen);
    const RECT bounds = BoundsOf(points, static_cast<long long>(width) + 1);
    const int mix = dc.Mix();
    const std::size_t count = points.size();
    const std::vector<int>& dashes = pen.Dashes();
    const int depth = dc.IsPrinter() ? 0 : dc.Target().BitsPerPixel();
    // A short solid segment paints the pixels kept from its first stroke. Bitmaps kept in 32
    // bits are left to cairo, whose stroke writes their top byte as it will.
    const std::vector<cairo_rectangle_int_t>* kept = nullptr;
    // Kept runs are moved by the first point: both ends lie well inside the coordinates' range.
    const auto near = [](POINT p) {
        constexpr LONG kReach = 1 << 28;
        return p.x > -kReach && p.x < kReach && p.y > -kReach && p.y < kReach;
    };
    if (width > 1 && count == 2 && !closed && dashes.empty() && depth != 0 && depth != 32 && near(points[0]) &&
        near(points[1]))
        kept = platform::ShortStrokeRuns(static_cast<long long>(points[1].x) - points[0].x,
                                         static_cast<long long>(points[1].y) - points[0].y, width, CapOf(pen));
    // Pixels known as runs are written straight into the bits of a bitmap kept in 24 bits, without
    // the area brought into the surface and back.
    std::optional<platform::DeviceDrawing> placed;
    if ((width == 1 || kept != nullptr) && mix == R2_COPYPEN && depth == 24)
        placed.emplace(dc, bounds, platform::DeviceDrawing::InPlace{});
    else
        placed.emplace(dc, &bounds);
    platform::DeviceDrawing& drawing = *placed;
    if (!drawing.IsVisible())
        return;
    if (width == 1) {
        platform::LinePixels pixels(dashes, phase != nullptr ? *phase : 0);
        for (std::size_t i = 0; i + 1 < count; ++i)
            pixels.Add(points[i], points[i + 1]);
        if (closed)
            pixels.Add(points[count - 1], points[0]);
        if (phase != nullptr)
            *phase = pixels.Phase();
        if (!dashes.empty() && dc.BkMode() == OPAQUE)
            PaintRuns(drawing, pixels.Skipped(), POINT{0, 0}, dc.BkColor(), mix);
        PaintRuns(drawing, pixels.Drawn(), POINT{0, 0}, pen.Color(), mix);
        return;
    }
    if (kept != nullptr) {
        PaintRuns(drawing, *kept, points[0], pen.Color(), mix);
        return;
    }
    platform::PaintCovered(drawing, platform::Paint::Solid(pen.Color()), mix, [&](cairo_t* context) {
        cairo_move_to(context, points[0].x + 0.5, points[0].y + 0.5);
        for (std::size_t i = 1; i < count; ++i)
            cairo_line_to(context, points[i].x + 0.5, points[i].y + 0.5);
        if (closed)
            cairo_close_path(context);
        cairo_set_line_width(context, width);
        cairo_set_line_cap(context, CapOf(pen));
        cairo_set_line_join(context, JoinOf(pen));
        if (!dashes.empty()) {
            std::vector<double> lengths(dashes.begin(), dashes.end());
            cairo_set_dash(context, lengths.data(), static_cast<int>(lengths.size()), 0);
        }
        cairo_stroke(context);
    });
}

// The object a DC holds selected under `handle`. A selected object cannot be deleted, so the
// table would answer the same; asking the DC spares a locked look-up per line. Only a DC that
// has let its selections go sends the question to the table.
template <class T>
std::shared_ptr<T> HeldOf(const std::shared_ptr<const platform::GdiObject>& held, HGDIOBJ handle)
{
    if (held && typeid(*held) == typeid(T))
        return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(held));
    return platform::LookUpGdiObjectOf<T>(handle);
}

std::shared_ptr<platform::Pen> PenOf(const DeviceContext& dc)
{
    return HeldOf<platform::Pen>(dc.PenObject(), dc.Pen());
}

std::shared_ptr<platform::Brush> BrushOf(const DeviceContext& dc)
{
    return HeldOf<platform::Brush>(dc.BrushObject(), dc.Brush());
}

// A DC with the pen and brush selected into it.
struct Selected {
    std::shared_ptr<DeviceContext> dc;
    std::shared_ptr<platform::Pen> pen;
    std::shared_ptr<platform::Brush> brush;
};

bool LookUpSelected(HDC dc, Selected& selected)
{
    selected.dc = platform::LookUpDeviceContext(dc);
    if (!selected.dc)
        return false;
    // A printer between pages has nothing to draw on.
    if (selected.dc->IsPrinter() && selected.dc->Page() == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    selected.pen = PenOf(*selected.dc);
    selected.brush = BrushOf(*selected.dc);
    return selected.pen && selected.brush;
}

// A brush handle as FillRect takes it: a system colour index + 1 stands for that colour's brush.
std::shared_ptr<platform::Brush> ResolveBrush(HBRUSH brush)
{
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value > 0 && value <= COLOR_LASTINDEX + 1) {
        brush = GetSysColorBrush(static_cast<int>(value) - 1);
        if (brush == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
    }
    return platform::LookUpGdiObjectOf<platform::Brush>(brush);
}

RECT Ordered(int left, int top, int right, int bottom)
{
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// Fills the rectangle with the brush under `mix`.
void FillArea(DeviceContext& dc, const platform::Brush& brush, const RECT& rect, int mix)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    platform::Paint paint;
    if (!platform::Paint::OfBrush(brush, dc, paint))
        return;
    platform::DeviceDrawing drawing(dc, &rect);
    platform::PaintRectangle(drawing, paint, mix, rect);
}

// Fills what `cover` covers within `bounds` with the brush under the DC's mix mode.
void FillCovered(DeviceContext& dc, const platform::Brush& brush, const RECT& bounds, const platform::Cover& cover)
{
    platform::Paint paint;
    if (!platform::Paint::OfBrush(brush, dc, paint))
        return;
    platform::DeviceDrawing drawing(dc, &bounds);
    platform::PaintCovered(drawing, paint, dc.Mix(), cover);
}

void AddFigure(cairo_t* context, const POINT* points, int count, bool closed)
{
    cairo_move_to(context, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        cairo_line_to(context, points[i].x, points[i].y);
    if (closed)
        cairo_close_path(context);
}

}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    if (previous != nullptr)
        *previous = found->Position();
    found->SetPosition(POINT{x, y});
    found->SetLineStylePhase(0);
    if (found->GetPathState() == platform::PathState::Recording) {
        const POINT device = found->ToDevice(POINT{x, y});
        const platform::DeviceSpace space(*found);
        cairo_move_to(found->PathContext(), device.x, device.y);
    }
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    if (found->IsScaled()) {
        // The position stays logical; the line is drawn between the mapped ends.
        const POINT from = found->ToDevice(found->Position());
        const POINT to = found->ToDevice(POINT{x, y});
        BOOL drawn = FALSE;
        {
            const platform::DeviceSpace space(*found);
            found->SetPosition(from);
            drawn = LineTo(dc, to.x, to.y);
        }
        found->SetPosition(POINT{x, y});
        return drawn;
    }
    const POINT from = found->Position();
    found->SetPosition(POINT{x, y});
    if (cairo_t* path = found->PathContext()) {
        if (!cairo_has_current_point(path))
            cairo_move_to(path, from.x, from.y);
        cairo_line_to(path, x, y);
        return TRUE;
    }
    const auto pen = PenOf(*found);
    if (!pen)
        return FALSE;
    // Lines drawn one after another continue the style where the last one left it.
    int phase = found->LineStylePhase();
    const std::array<POINT, 2> ends{from, POINT{x, y}};
    StrokePoints(*found, *pen, ends, false, &phase);
    found->SetLineStylePhase(phase);
    return TRUE;
}

namespace {

// Polygons and polylines: figures added to the path while one is recorded, else drawn (closed
// ones filled together with the brush first, by the DC's fill mode).
BOOL DrawFigures(HDC dc, const POINT* points, const std::vector<int>& counts, bool closed)
{
    if (const auto scaled = ScaledContext(dc); scaled && points != nullptr) {
        std::size_t total = 0;
        for (const int count : counts)
            total += static_cast<std::size_t>(std::max(count, 0));
        std::vector<POINT> mapped(points, points + total);
        for (POINT& point : mapped)
            point = scaled->ToDevice(point);
        const platform::DeviceSpace space(*scaled);
        return DrawFigures(dc, mapped.data(), counts, closed);
    }
    Selected selected;
    if (!LookUpSelected(dc, selected))
        return FALSE;
    DeviceContext& found = *selected.dc;
    const bool valid = points != nullptr && !counts.empty() &&
                       std::all_of(counts.begin(), counts.end(), [](int c) { return c >= 2; });
    if (!valid) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (cairo_t* path = found.PathContext()) {
        const POINT* figure = points;
        for (const int count : counts) {
            AddFigure(path, figure, count, closed);
            figure += count;
        }
        return TRUE;
    }
    std::size_t total = 0;
    for (const int count : counts)
        total += static_cast<std::size_t>(count);
    const std::vector<POINT> all(points, points + total);
    if (closed && !selected.brush->IsNull()) {
        FillCovered(found, *selected.brush, BoundsOf(all, 0), [&](cairo_t* context) {
            const POINT* figure = points;
            for (const int count : counts) {
                AddFigure(context, figure, count, true);
                figure += count;
            }
            cairo_fill(context);
        });
    }
    const POINT* figure = points;
    for (const int count : counts) {
        StrokePoints(found, *selected.pen, std::span<const POINT>(figure, static_cast<std::size_t>(count)), closed);
        figure += count;
    }
    return TRUE;
}

}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    return DrawFigures(dc, points, {count}, false);
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    return DrawFigures(dc, points, {count}, true);
}

BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons)
{
    if (counts == nullptr || polygons <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return DrawFigures(dc, points, std::vector<int>(counts, counts + polygons), true);
}

BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines)
{
    if (counts == nullptr || polylines == 0 || polylines > static_cast<DWORD>(INT_MAX) ||
        std::any_of(counts, counts + polylines, [](DWORD c) { return c > static_cast<DWORD>(INT_MAX); })) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<int> sizes;
    for (DWORD i = 0; i < polylines; ++i)
        sizes.push_back(static_cast<int>(counts[i]));
    return DrawFigures(dc, points, sizes, false);
}

namespace {

// The box a shape's outline is drawn around: an inside-frame pen wider than a pixel keeps its
// whole width inside the shape's box.
RECT OutlineBox(const platform::Pen& pen, const RECT& box)
{
    if (!pen.IsInsideFrame() || pen.Width() <= 1)
        return box;
    const int inset = pen.Width() / 2;
    const int shrinkX = std::min(inset, (box.right - box.left) / 2);
    const int shrinkY = std::min(inset, (box.bottom - box.top) / 2);
    return RECT{box.left + shrinkX, box.top + shrinkY, box.right - shrinkX, box.bottom - shrinkY};
}

}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    if (const auto scaled = ScaledContext(dc)) {
        const RECT box = scaled->ToDevice(RECT{left, top, right, bottom});
        const platform::DeviceSpace space(*scaled);
        return Rectangle(dc, box.left, box.top, box.right, box.bottom);
    }
    Selected selected;
    if (!LookUpSelected(dc, selected))
        return FALSE;
    DeviceContext& found = *selected.dc;
    const platform::Pen& pen = *selected.pen;
    const platform::Brush& brush = *selected.brush;
    const int mix = found.Mix();
    const RECT box = Ordered(left, top, right, bottom);
    if (pen.IsNull()) {
        FillArea(found, brush, RECT{box.left, box.top, box.right - 1, box.bottom - 1}, mix);
        return TRUE;
    }
    const int width = StrokeWidth(found, pen);
    if (width == 1) {
        if (box.right - box.left == 1 || box.bottom - box.top == 1) {
            const LOGBRUSH solid{BS_SOLID, pen.Color(), 0};
            FillArea(found, platform::Brush(solid), box, mix);
            return TRUE;
        }
        // The outline lies on the box's own border pixels, the fill inside it, so that a mix
        // that reads the destination meets each pixel once.
        FillArea(found, brush, RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, mix);
        const std::vector<POINT> corners{{box.left, box.top}, {box.right - 1, box.top},
                                         {box.right - 1, box.bottom - 1}, {box.left, box.bottom - 1}};
        StrokePoints(found, pen, corners, true);
        return TRUE;
    }
    FillArea(found, brush, box, mix);
    const RECT frame = OutlineBox(pen, box);
    const std::vector<POINT> corners{{frame.left, frame.top}, {frame.right - 1, frame.top},
                                     {frame.right - 1, frame.bottom - 1}, {frame.left, frame.bottom - 1}};
    // Wide rectangle outlines meet in square corners whatever the pen's joins.
    const RECT bounds{frame.left - width, frame.top - width, frame.right + width, frame.bottom + width};
    platform::DeviceDrawing drawing(found, &bounds);
    platform::PaintCovered(drawing, platform::Paint::Solid(pen.Color()), mix, [&](cairo_t* context) {
        cairo_rectangle(context, frame.left + 0.5, frame.top + 0.5, frame.right - frame.left - 1,
                        frame.bottom - frame.top - 1);
        cairo_set_line_width(context, width);
        cairo_set_line_join(context, CAIRO_LINE_JOIN_MITER);
        if (!pen.Dashes().empty()) {
            std::vector<double> lengths(pen.Dashes().begin(), pen.Dashes().end());
            cairo_set_dash(context, lengths.data(), static_cast<int>(lengths.size()), 0);
        }
        cairo_stroke(context);
    });
    return TRUE;
}

namespace {

// An ellipse of the box as a sub-path, for fills: the box's pixels whose centres lie inside.
void AddEllipse(cairo_t* context, double cx, double cy, double radiusX, double radiusY)
{
    if (radiusX <= 0 || radiusY <= 0)
        return;
    cairo_save(context);
    cairo_translate(context, cx, cy);
    cairo_scale(context, radiusX, radiusY);
    cairo_new_sub_path(context);
    cairo_arc(context, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(context);
}

// The angle, counter-clockwise as the screen shows it, at which the line from the centre of
// the ellipse towards `point` meets the ellipse of radii (rx, ry).
double AngleTowards(double cx, double cy, double rx, double ry, POINT point)
{
    const double dx = point.x - cx;
    const double dy = point.y - cy;
    if (dx == 0 && dy == 0)
        return 0;
    return std::atan2(-dy / std::max(ry, 1e-9), dx / std::max(rx, 1e-9));
}

// An arc of the ellipse centred on (cx, cy) with radii (rx, ry), from `start` to `end` radians
// (counter-clockwise on the screen from the +x axis), turning the DC's way; the same angle
// twice draws the whole ellipse.
struct ArcGeometry {
    double cx, cy, rx, ry;
    double start, end;   // end - start is the signed turn
};

ArcGeometry ArcOf(const RECT& box, POINT startPoint, POINT endPoint, int direction, double shrink)
{
    ArcGeometry arc{};
    // Outlines run through the centres of the box's border pixels.
    arc.cx = (box.left + box.right - 1) / 2.0;
    arc.cy = (box.top + box.bottom - 1) / 2.0;
    arc.rx = std::max(0.0, (box.right - box.left - 1) / 2.0 - shrink);
    arc.ry = std::max(0.0, (box.bottom - box.top - 1) / 2.0 - shrink);
    arc.start = AngleTowards(arc.cx, arc.cy, arc.rx, arc.ry, startPoint);
    double end = AngleTowards(arc.cx, arc.cy, arc.rx, arc.ry, endPoint);
    if (direction == AD_COUNTERCLOCKWISE) {
        while (end <= arc.start)
            end += 2 * M_PI;
    } else {
        while (end >= arc.start)
            end -= 2 * M_PI;
    }
    arc.end = end;
    return arc;
}

POINT PointAt(const ArcGeometry& arc, double angle)
{
    return POINT{static_cast<LONG>(std::lround(arc.cx + arc.rx * std::cos(angle))),
                 static_cast<LONG>(std::lround(arc.cy - arc.ry * std::sin(angle)))};
}

// The arc as whole pixels one step apart, first and last points on the arc's ends.
std::vector<POINT> ArcPoints(const ArcGeometry& arc)
{
    const double turn = std::abs(arc.end - arc.start);
    const double perimeter = turn * std::max(arc.rx, arc.ry);
    const int steps = std::clamp(static_cast<int>(std::ceil(perimeter * 2)), 1, 1 << 16);
    std::vector<POINT> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const POINT p = PointAt(arc, arc.start + (arc.end - arc.start) * i / steps);
        if (points.empty() || p.x != points.back().x || p.y != points.back().y)
            points.push_back(p);
    }
    return points;
}

enum class ArcClosing { Open, Chord, Pie };

// Arc, Chord and Pie: the curve's outline, and for the closed ones the fill first.
BOOL DrawArc(HDC dc, int left, int top, int right, int bottom, POINT startPoint, POINT endPoint, ArcClosing closing)
{
    if (const auto scaled = ScaledContext(dc)) {
        // The direction is the device's, as the screen shows it.
        const RECT box = scaled->ToDevice(RECT{left, top, right, bottom});
        const POINT start = scaled->ToDevice(startPoint);
        const POINT end = scaled->ToDevice(endPoint);
        const platform::DeviceSpace space(*scaled);
        return DrawArc(dc, box.left, box.top, box.right, box.bottom, start, end, closing);
    }
    Selected selected;
    if (!LookUpSelected(dc, selected))
        return FALSE;
    DeviceContext& found = *selected.dc;
    const RECT box = Ordered(left, top, right, bottom);
    if (box.right - box.left < 1 || box.bottom - box.top < 1)
        return TRUE;
    const platform::Pen& pen = *selected.pen;
    const RECT frame = OutlineBox(pen, box);
    const ArcGeometry arc = ArcOf(frame, startPoint, endPoint, found.ArcDirection(), 0);
    std::vector<POINT> outline = ArcPoints(arc);
    if (closing == ArcClosing::Pie)
        outline.push_back(POINT{static_cast<LONG>(std::lround(arc.cx)), static_cast<LONG>(std::lround(arc.cy))});
    if (cairo_t* path = found.PathContext()) {
        AddFigure(path, outline.data(), static_cast<int>(outline.size()), closing != ArcClosing::Open);
        return TRUE;
    }
    if (closing != ArcClosing::Open && !selected.brush->IsNull() && outline.size() >= 3) {
        FillCovered(found, *selected.brush, box, [&](cairo_t* context) {
            // Through the outline pixels' centres, so the fill reaches the outline from inside.
            cairo_move_to(context, outline[0].x + 0.5, outline[0].y + 0.5);
            for (std::size_t i = 1; i < outline.size(); ++i)
                cairo_line_to(context, outline[i].x + 0.5, outline[i].y + 0.5);
            cairo_close_path(context);
            cairo_fill(context);
        });
    }
    StrokePoints(found, pen, outline, closing != ArcClosing::Open);
    return TRUE;
}

}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    if (const auto scaled = ScaledContext(dc)) {
        const RECT box = scaled->ToDevice(RECT{left, top, right, bottom});
        const platform::DeviceSpace space(*scaled);
        return Ellipse(dc, box.left, box.top, box.right, box.bottom);
    }
    Selected selected;
    if (!LookUpSelected(dc, selected))
        return FALSE;
    DeviceContext& found = *selected.dc;
    const platform::Pen& pen = *selected.pen;
    const platform::Brush& brush = *selected.brush;
    RECT box = Ordered(left, top, right, bottom);
    if (pen.IsNull()) {
        box.right -= 1;
        box.bottom -= 1;
    }
    if (box.right <= box.left || box.bottom <= box.top)
        return TRUE;
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0;
    const double ry = (box.bottom - box.top) / 2.0;
    if (!pen.IsNull() && !pen.Dashes().empty() && pen.Width() == 1) {
        // A styled outline follows the ellipse pixel by pixel, so its pattern runs round it.
        FillCovered(found, brush, box, [&](cairo_t* context) {
            AddEllipse(context, cx, cy, rx - 1, ry - 1);
            cairo_fill(context);
        });
        const ArcGeometry arc = ArcOf(box, POINT{box.right, static_cast<LONG>(cy)},
                                      POINT{box.right, static_cast<LONG>(cy)}, AD_COUNTERCLOCKWISE, 0);
        StrokePoints(found, pen, ArcPoints(arc), true);
        return TRUE;
    }
    const double width = pen.IsNull() ? 0 : StrokeWidth(found, pen);
    // The fill stops where the outline starts, so a mix that reads the destination meets each
    // pixel once.
    FillCovered(found, brush, box, [&](cairo_t* context) {
        AddEllipse(context, cx, cy, rx - width, ry - width);
        cairo_fill(context);
    });
    if (!pen.IsNull()) {
        // The outline is the ring between the ellipse and one shrunk by the pen's width, filled,
        // so that no pixel of a one-pixel outline goes missing on the diagonals.
        platform::DeviceDrawing drawing(found, &box);
        platform::PaintCovered(drawing, platform::Paint::Solid(pen.Color()), found.Mix(), [&](cairo_t* context) {
            AddEllipse(context, cx, cy, rx, ry);
            AddEllipse(context, cx, cy, rx - width, ry - width);
            cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(context);
        });
    }
    return TRUE;
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return DrawArc(dc, left, top, right, bottom, POINT{xStart, yStart}, POINT{xEnd, yEnd}, ArcClosing::Open);
}

BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return DrawArc(dc, left, top, right, bottom, POINT{xStart, yStart}, POINT{xEnd, yEnd}, ArcClosing::Chord);
}

BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    return DrawArc(dc, left, top, right, bottom, POINT{xStart, yStart}, POINT{xEnd, yEnd}, ArcClosing::Pie);
}

BOOL ArcTo(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    const RECT box = Ordered(left, top, right, bottom);
    if (box.right - box.left < 1 || box.bottom - box.top < 1)
        return TRUE;
    const ArcGeometry arc = ArcOf(box, POINT{xStart, yStart}, POINT{xEnd, yEnd}, found->ArcDirection(), 0);
    const std::vector<POINT> points = ArcPoints(arc);
    if (!LineTo(dc, points.front().x, points.front().y))
        return FALSE;
    if (points.size() >= 2 && !Polyline(dc, points.data(), static_cast<int>(points.size())))
        return FALSE;
    found->SetPosition(points.back());
    return TRUE;
}

BOOL AngleArc(HDC dc, int x, int y, DWORD radius, float startAngle, float sweepAngle)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    if (radius > static_cast<DWORD>(INT_MAX / 4) || !std::isfinite(startAngle) || !std::isfinite(sweepAngle)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const double r = static_cast<double>(radius);
    ArcGeometry arc{static_cast<double>(x), static_cast<double>(y), r, r, 0, 0};
    arc.start = startAngle * M_PI / 180.0;
    // More than a whole turn draws the circle once more; more than that adds nothing new.
    arc.end = arc.start + std::clamp(static_cast<double>(sweepAngle), -720.0, 720.0) * M_PI / 180.0;
    const std::vector<POINT> points = ArcPoints(arc);
    if (!LineTo(dc, points.front().x, points.front().y))
        return FALSE;
    if (points.size() >= 2 && !Polyline(dc, points.data(), static_cast<int>(points.size())))
        return FALSE;
    found->SetPosition(points.back());
    return TRUE;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height)
{
    if (const auto scaled = ScaledContext(dc)) {
        const RECT box = scaled->ToDevice(RECT{left, top, right, bottom});
        const POINT origin = scaled->ToDevice(POINT{0, 0});
        const POINT corner = scaled->ToDevice(POINT{width, height});
        const platform::DeviceSpace space(*scaled);
        return RoundRect(dc, box.left, box.top, box.right, box.bottom, std::abs(corner.x - origin.x),
                         std::abs(corner.y - origin.y));
    }
    Selected selected;
    if (!LookUpSelected(dc, selected))
        return FALSE;
    DeviceContext& found = *selected.dc;
    const RECT box = Ordered(left, top, right, bottom);
    if (box.right - box.left < 1 || box.bottom - box.top < 1)
        return TRUE;
    const int cornerWidth = std::clamp(std::abs(width), 0, box.right - box.left);
    const int cornerHeight = std::clamp(std::abs(height), 0, box.bottom - box.top);
    if (cornerWidth < 2 || cornerHeight < 2)
        return Rectangle(dc, left, top, right, bottom);
    const platform::Pen& pen = *selected.pen;
    const RECT frame = OutlineBox(pen, box);
    // Each corner is a quarter of the ellipse of the corner's box, counter-clockwise from the
    // top right; the straight sides join them.
    const auto quarter = [&](int boxLeft, int boxTop, double from) {
        const RECT corner{boxLeft, boxTop, boxLeft + cornerWidth, boxTop + cornerHeight};
        ArcGeometry arc = ArcOf(corner, POINT{0, 0}, POINT{0, 0}, AD_COUNTERCLOCKWISE, 0);
        arc.start = from;
        arc.end = from + M_PI / 2;
        return ArcPoints(arc);
    };
    std::vector<POINT> outline;
    for (const auto& part : {quarter(frame.right - cornerWidth, frame.top, 0.0),
                             quarter(frame.left, frame.top, M_PI / 2),
                             quarter(frame.left, frame.bottom - cornerHeight, M_PI),
                             quarter(frame.right - cornerWidth, frame.bottom - cornerHeight, 3 * M_PI / 2)}) {
        for (const POINT& p : part)
            if (outline.empty() || p.x != outline.back().x || p.y != outline.back().y)
                outline.push_back(p);
    }
    if (outline.size() > 1 && outline.front().x == outline.back().x && outline.front().y == outline.back().y)
        outline.pop_back();
    if (cairo_t* path = found.PathContext()) {
        AddFigure(path, outline.data(), static_cast<int>(outline.size()), true);
        return TRUE;
    }
    if (!selected.brush->IsNull()) {
        FillCovered(found, *selected.brush, box, [&](cairo_t* context) {
            cairo_move_to(context, outline[0].x + 0.5, outline[0].y + 0.5);
            for (std::size_t i = 1; i < outline.size(); ++i)
                cairo_line_to(context, outline[i].x + 0.5, outline[i].y + 0.5);
            cairo_close_path(context);
            cairo_fill(context);
        });
    }
    StrokePoints(found, pen, outline, true);
    return TRUE;
}

namespace {

// FillRect and FrameRect: paint(dc, brush, rect) once the arguments are checked.
template <class PaintWith>
int PaintWithBrush(HDC dc, const RECT* rect, HBRUSH brush, PaintWith&& paint)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    const auto fill = ResolveBrush(brush);
    if (!fill)
        return FALSE;
    // A page takes solid fills only, and only while it is open.
    if (rect == nullptr || (found->IsPrinter() && (found->Page() == nullptr || fill->IsHatch() || fill->IsPattern()))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (found->IsScaled()) {
        const RECT device = found->ToDevice(*rect);
        const platform::DeviceSpace space(*found);
        paint(*found, *fill, device);
        return TRUE;
    }
    paint(*found, *fill, *rect);
    return TRUE;
}

}

// FillRect and FrameRect copy the brush whatever the DC's mix mode.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    return PaintWithBrush(dc, rect, brush, [](DeviceContext& found, const platform::Brush& fill, const RECT& r) {
        FillArea(found, fill, r, R2_COPYPEN);
    });
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    return PaintWithBrush(dc, rect, brush, [](DeviceContext& found, const platform::Brush& fill, const RECT& r) {
        if (r.right <= r.left || r.bottom <= r.top)
            return;
        FillArea(found, fill, RECT{r.left, r.top, r.right, r.top + 1}, R2_COPYPEN);
        FillArea(found, fill, RECT{r.left, r.bottom - 1, r.right, r.bottom}, R2_COPYPEN);
        FillArea(found, fill, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, R2_COPYPEN);
        FillArea(found, fill, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, R2_COPYPEN);
    });
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return CLR_INVALID;
    // A page holds no pixels to set.
    if (found->IsPrinter()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return CLR_INVALID;
    }
    if (found->IsScaled()) {
        const POINT device = found->ToDevice(POINT{x, y});
        const platform::DeviceSpace space(*found);
        return SetPixel(dc, device.x, device.y, color);
    }
    const RECT pixel{x, y, x + 1, y + 1};
    platform::DeviceDrawing drawing(*found, &pixel);
    if (!drawing.IsVisible())
        return CLR_INVALID;
    const POINT offset = drawing.SurfaceOffset();
    std::uint32_t* row = platform::SurfaceRow(drawing.Pixels(), drawing.Stride(), y + offset.y);
    row[x + offset.x] = platform::PixelOfColor(color) & 0x00FFFFFFu;
    return color & 0x00FFFFFF;
}
