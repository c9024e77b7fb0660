#include "platform/gdi/ShapeFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/PixelBlock.h"
#include "platform/gdi/SystemColors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

using platform::DeviceContext;

namespace {

void SetColor(cairo_t* context, COLORREF color)
{
    cairo_set_source_rgb(context, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

// The pixels of a one-pixel line from `from` to `to`, the end point excluded, added to the
// path as unit squares (runs along the major axis merged), so that an aliased fill sets exactly
// them within the clip.
void AddThinLine(cairo_t* context, POINT from, POINT to)
{
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int stepX = to.x > from.x ? 1 : -1;
    const int stepY = to.y > from.y ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    int x = from.x;
    int y = from.y;
    int error = major / 2;
    for (int i = 0; i < major; ++i) {
        cairo_rectangle(context, x, y, 1, 1);
        error -= minor;
        if (xMajor)
            x += stepX;
        else
            y += stepY;
        if (error < 0) {
            error += major;
            if (xMajor)
                y += stepY;
            else
                x += stepX;
        }
    }
}

// Strokes the segments (end points excluded for one-pixel pens) with the DC's pen.
void StrokeSegments(DeviceContext& dc, const platform::Pen& pen, const std::vector<POINT>& points, bool closed)
{
    if (pen.IsNull() || points.size() < 2)
        return;
    const int width = pen.Width();
    const int margin = width + 1;
    RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points) {
        bounds.left = std::min<LONG>(bounds.left, p.x - margin);
        bounds.top = std::min<LONG>(bounds.top, p.y - margin);
        bounds.right = std::max<LONG>(bounds.right, p.x + margin);
        bounds.bottom = std::max<LONG>(bounds.bottom, p.y + margin);
    }
    platform::DeviceDrawing drawing(dc, &bounds);
    cairo_t* context = drawing.Cairo();
    if (context == nullptr)
        return;
    SetColor(context, pen.Description().lopnColor);
    const std::size_t count = points.size();
    if (width == 1) {
        for (std::size_t i = 0; i + 1 < count; ++i)
            AddThinLine(context, points[i], points[i + 1]);
        if (closed)
            AddThinLine(context, points[count - 1], points[0]);
        // Squares of neighbouring runs may overlap; winding keeps overlaps set.
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
        cairo_fill(context);
        return;
    }
    // Wide pens are centred on the line, with round ends and joins.
    cairo_move_to(context, points[0].x + 0.5, points[0].y + 0.5);
    for (std::size_t i = 1; i < count; ++i)
        cairo_line_to(context, points[i].x + 0.5, points[i].y + 0.5);
    if (closed)
        cairo_close_path(context);
    cairo_set_line_width(context, width);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(context);
}

std::shared_ptr<platform::Pen> PenOf(const DeviceContext& dc)
{
    return platform::LookUpGdiObjectOf<platform::Pen>(dc.Pen());
}

std::shared_ptr<platform::Brush> BrushOf(const DeviceContext& dc)
{
    return platform::LookUpGdiObjectOf<platform::Brush>(dc.Brush());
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

void FillArea(DeviceContext& dc, const platform::Brush& brush, const RECT& rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    platform::DeviceDrawing drawing(dc, &rect);
    cairo_t* context = drawing.Cairo();
    if (context == nullptr || !platform::SetBrushSource(context, brush, dc))
        return;
    cairo_rectangle(context, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    cairo_fill(context);
}

}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_NULL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const LOGPEN description{static_cast<UINT>(style), POINT{std::max(width, 0), 0}, color & 0x00FFFFFF};
    return static_cast<HPEN>(platform::InsertGdiObject(std::make_unique<platform::Pen>(description)));
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    const LOGBRUSH description{BS_SOLID, color & 0x00FFFFFF, 0};
    return static_cast<HBRUSH>(platform::InsertGdiObject(std::make_unique<platform::Brush>(description)));
}

HBRUSH CreatePatternBrush(HBITMAP handle)
{
    const auto bitmap = platform::LookUpGdiObjectOf<platform::Bitmap>(handle);
    if (!bitmap)
        return nullptr;
    const int width = bitmap->Width();
    const int height = bitmap->Height();
    const bool monochrome = bitmap->BitsPerPixel() == 1;
    bitmap->Load(RECT{0, 0, width, height});
    std::vector<std::uint32_t> pattern(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = platform::SurfaceRow(bitmap->SurfacePixels(), bitmap->SurfaceStride(), y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x] & 0x00FFFFFFu;
            pattern[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                monochrome ? (pixel != 0 ? 1u : 0u) : pixel;
        }
    }
    return static_cast<HBRUSH>(
        platform::InsertGdiObject(std::make_unique<platform::Brush>(width, height, monochrome, std::move(pattern))));
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    if (previous != nullptr)
        *previous = found->Position();
    found->SetPosition(POINT{x, y});
    if (cairo_t* path = found->PathContext())
        cairo_move_to(path, x, y);
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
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
    StrokeSegments(*found, *pen, {from, POINT{x, y}}, false);
    return TRUE;
}

namespace {

void AddFigure(cairo_t* context, const POINT* points, int count, bool closed)
{
    cairo_move_to(context, points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        cairo_line_to(context, points[i].x, points[i].y);
    if (closed)
        cairo_close_path(context);
}

// Polyline and Polygon: a figure added to the path while one is recorded, else drawn (a closed
// one filled with the brush first).
BOOL DrawFigure(HDC dc, const POINT* points, int count, bool closed)
{
    Selected selected;
    if (!LookUpSelected(dc, selected))
        return FALSE;
    DeviceContext& found = *selected.dc;
    if (points == nullptr || count < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (cairo_t* path = found.PathContext()) {
        AddFigure(path, points, count, closed);
        return TRUE;
    }
    const platform::Pen& pen = *selected.pen;
    const platform::Brush& brush = *selected.brush;
    if (closed && !brush.IsNull()) {
        RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
        for (int i = 0; i < count; ++i) {
            bounds.left = std::min<LONG>(bounds.left, points[i].x);
            bounds.top = std::min<LONG>(bounds.top, points[i].y);
            bounds.right = std::max<LONG>(bounds.right, points[i].x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, points[i].y + 1);
        }
        platform::DeviceDrawing drawing(found, &bounds);
        cairo_t* context = drawing.Cairo();
        if (context != nullptr && platform::SetBrushSource(context, brush, found)) {
            AddFigure(context, points, count, true);
            cairo_fill(context);
        }
    }
    StrokeSegments(found, pen, std::vector<POINT>(points, points + count), closed);
    return TRUE;
}

}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    return DrawFigure(dc, points, count, false);
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    return DrawFigure(dc, points, count, true);
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    Selected selected;
    if (!LookUpSelected(dc, selected))
        return FALSE;
    DeviceContext* const found = selected.dc.get();
    const platform::Pen* const pen = selected.pen.get();
    const platform::Brush* const brush = selected.brush.get();
    const RECT box = Ordered(left, top, right, bottom);
    if (pen->IsNull()) {
        FillArea(*found, *brush, RECT{box.left, box.top, box.right - 1, box.bottom - 1});
        return TRUE;
    }
    FillArea(*found, *brush, box);
    const int width = pen->Width();
    if (width == 1) {
        // The outline lies on the box's own border pixels.
        const POINT corners[] = {{box.left, box.top}, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1},
                                 {box.left, box.bottom - 1}};
        if (box.right - box.left == 1 || box.bottom - box.top == 1) {
            const LOGBRUSH solid{BS_SOLID, pen->Description().lopnColor, 0};
            FillArea(*found, platform::Brush(solid), box);
        } else {
            StrokeSegments(*found, *pen, std::vector<POINT>(std::begin(corners), std::end(corners)), true);
        }
        return TRUE;
    }
    RECT bounds{box.left - width, box.top - width, box.right + width, box.bottom + width};
    platform::DeviceDrawing drawing(*found, &bounds);
    if (cairo_t* context = drawing.Cairo()) {
        SetColor(context, pen->Description().lopnColor);
        cairo_rectangle(context, box.left + 0.5, box.top + 0.5, box.right - box.left - 1, box.bottom - box.top - 1);
        cairo_set_line_width(context, width);
        cairo_set_line_join(context, CAIRO_LINE_JOIN_MITER);
        cairo_stroke(context);
    }
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    Selected selected;
    if (!LookUpSelected(dc, selected))
        return FALSE;
    DeviceContext* const found = selected.dc.get();
    const platform::Pen* const pen = selected.pen.get();
    const platform::Brush* const brush = selected.brush.get();
    RECT box = Ordered(left, top, right, bottom);
    if (pen->IsNull()) {
        box.right -= 1;
        box.bottom -= 1;
    }
    if (box.right <= box.left || box.bottom <= box.top)
        return TRUE;
    platform::DeviceDrawing drawing(*found, &box);
    cairo_t* context = drawing.Cairo();
    if (context == nullptr)
        return TRUE;
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0;
    const double ry = (box.bottom - box.top) / 2.0;
    const auto addEllipse = [&](double radiusX, double radiusY) {
        if (radiusX <= 0 || radiusY <= 0)
            return;
        cairo_save(context);
        cairo_translate(context, cx, cy);
        cairo_scale(context, radiusX, radiusY);
        cairo_new_sub_path(context);
        cairo_arc(context, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(context);
    };
    if (platform::SetBrushSource(context, *brush, *found)) {
        addEllipse(rx, ry);
        cairo_fill(context);
    }
    if (!pen->IsNull()) {
        // The outline is the ring between the ellipse and one shrunk by the pen's width, filled,
        // so that no pixel of a one-pixel outline goes missing on the diagonals.
        const double width = pen->Width();
        SetColor(context, pen->Description().lopnColor);
        addEllipse(rx, ry);
        addEllipse(rx - width, ry - width);
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(context);
    }
    return TRUE;
}

namespace {

// FillRect and FrameRect: paint(dc, brush, rect) once the arguments are checked.
template <class Paint>
int PaintWithBrush(HDC dc, const RECT* rect, HBRUSH brush, Paint&& paint)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    const auto fill = ResolveBrush(brush);
    if (!fill)
        return FALSE;
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    paint(*found, *fill, *rect);
    return TRUE;
}

}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    return PaintWithBrush(dc, rect, brush, FillArea);
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    return PaintWithBrush(dc, rect, brush, [](DeviceContext& found, const platform::Brush& fill, const RECT& r) {
        if (r.right <= r.left || r.bottom <= r.top)
            return;
        FillArea(found, fill, RECT{r.left, r.top, r.right, r.top + 1});
        FillArea(found, fill, RECT{r.left, r.bottom - 1, r.right, r.bottom});
        FillArea(found, fill, RECT{r.left, r.top, r.left + 1, r.bottom});
        FillArea(found, fill, RECT{r.right - 1, r.top, r.right, r.bottom});
    });
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return CLR_INVALID;
    const RECT pixel{x, y, x + 1, y + 1};
    platform::DeviceDrawing drawing(*found, &pixel);
    if (!drawing.IsVisible())
        return CLR_INVALID;
    const POINT offset = drawing.SurfaceOffset();
    std::uint32_t* row = platform::SurfaceRow(drawing.Pixels(), drawing.Stride(), y + offset.y);
    row[x + offset.x] = platform::PixelOfColor(color) & 0x00FFFFFFu;
    return color & 0x00FFFFFF;
}
