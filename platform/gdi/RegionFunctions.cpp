/*
 * Implements the region calls: making regions from shapes, combining, moving and querying them,
 * and painting them with a brush. Rectangles become regions directly, while ellipses and polygons
 * are drawn as paths on a small canvas and rasterised. Calls that read a region's pixels take a
 * copy first, so another thread may change the region meanwhile. FillRgn and FrameRgn both end in
 * FillDeviceRegion, which takes device coordinates and converts them to the context's own.
 */
#include "platform/gdi/RegionFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/PackedPixels.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/PixelBlock.h"
#include "platform/gdi/Region.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using platform::UniqueRegion;

namespace {

UniqueRegion RectangleRegion(int left, int top, int right, int bottom)
{
    // Corners may come in any order: (30, 5, 10, 25) gives x 10, y 5 and a size of 20 by 20.
    const cairo_rectangle_int_t rect{std::min(left, right), std::min(top, bottom), std::abs(right - left),
                                     std::abs(bottom - top)};
    // A side of zero is no error; the result is an empty region that still gets a handle.
    if (rect.width == 0 || rect.height == 0)
        return UniqueRegion(cairo_region_create());
    return UniqueRegion(cairo_region_create_rectangle(&rect));
}

// A path collected on a throw-away context, for rasterising into a region.
platform::UniqueContext PathCanvas()
{
    // One pixel is enough, since only the path is used and RasterisePath makes its own mask. The
    // context holds its own reference to the surface, which therefore outlives `scratch`.
    platform::UniqueSurface scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    return platform::UniqueContext(cairo_create(scratch.get()));
}

}

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return platform::InsertRegion(RectangleRegion(left, top, right, bottom));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    // Kept as doubles so that halving is exact: a box from 0 to 5 has its centre and radius at
    // 2.5.
    const double width = std::abs(right - left);
    const double height = std::abs(bottom - top);
    // Has to come before the scaling below, since a scale of 0 would put the cairo context into an
    // error state.
    if (width == 0 || height == 0)
        return platform::InsertRegion(UniqueRegion(cairo_region_create()));
    platform::UniqueContext canvas = PathCanvas();
    cairo_t* context = canvas.get();
    // Moving before scaling keeps the centre in pixels; the unit circle then stretches to half the
    // width and half the height around it.
    cairo_translate(context, std::min(left, right) + width / 2, std::min(top, bottom) + height / 2);
    cairo_scale(context, width / 2, height / 2);
    cairo_arc(context, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(context);
    return platform::InsertRegion(platform::RasterisePath(context, CAIRO_FILL_RULE_WINDING));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect)
{
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode)
{
    if (points == nullptr || counts == nullptr || polygons <= 0 || (fillMode != ALTERNATE && fillMode != WINDING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // All counts are checked before any point is read, because `figure` advances by them and a
    // negative one would move it backwards.
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    platform::UniqueContext canvas = PathCanvas();
    cairo_t* context = canvas.get();
    const POINT* figure = points;
    for (int i = 0; i < polygons; ++i) {
        // A figure of fewer than three points encloses nothing.
        if (counts[i] >= 3) {
            cairo_move_to(context, figure[0].x, figure[0].y);
            for (int k = 1; k < counts[i]; ++k)
                cairo_line_to(context, figure[k].x, figure[k].y);
            cairo_close_path(context);
        }
        // Skipped figures still use up their points: counts {4, 2, 3} start at points 0, 4 and 6,
        // and the second adds nothing.
        figure += counts[i];
    }
    // All figures are filled as one path, so the fill mode acts across them: with ALTERNATE, a
    // polygon inside another cuts a hole.
    return platform::InsertRegion(platform::RasterisePath(
        context, fillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const INT counts[] = {count};
    return CreatePolyPolygonRgn(points, counts, 1, fillMode);
}

int CombineRgn(HRGN dest, HRGN first, HRGN second, int op)
{
    const auto target = platform::LookUpGdiObjectOf<platform::Region>(dest);
    const auto a = target ? platform::LookUpGdiObjectOf<platform::Region>(first) : nullptr;
    if (!target || !a)
        return ERROR;
    if (op < RGN_AND || op > RGN_COPY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    // The work is done on copies, so `dest` may also be `first` or `second`, and no two region
    // locks are held at once.
    UniqueRegion result = a->Copy();
    // RGN_COPY ignores `second`, which may then be any value.
    if (op != RGN_COPY) {
        const auto b = platform::LookUpGdiObjectOf<platform::Region>(second);
        if (!b)
            return ERROR;
        const UniqueRegion other = b->Copy();
        cairo_status_t status = CAIRO_STATUS_SUCCESS;
        switch (op) {
        case RGN_AND:
            status = cairo_region_intersect(result.get(), other.get());
            break;
        case RGN_OR:
            status = cairo_region_union(result.get(), other.get());
            break;
        case RGN_XOR:
            status = cairo_region_xor(result.get(), other.get());
            break;
        // Only RGN_DIFF is left here, as the range check and the RGN_COPY test rule out the rest.
        // The order counts: it is `first` without `second`.
        default:
            status = cairo_region_subtract(result.get(), other.get());
            break;
        }
        // Returning before Assign leaves `dest` as it was.
        if (status != CAIRO_STATUS_SUCCESS) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return ERROR;
        }
    }
    // Read before the move, which leaves `result` empty.
    const int kind = platform::RegionKind(result.get());
    target->Assign(std::move(result));
    return kind;
}

int OffsetRgn(HRGN region, int x, int y)
{
    const auto found = platform::LookUpGdiObjectOf<platform::Region>(region);
    if (!found)
        return ERROR;
    found->Offset(x, y);
    return platform::RegionKind(found->Copy().get());
}

int GetRgnBox(HRGN region, RECT* box)
{
    const auto found = platform::LookUpGdiObjectOf<platform::Region>(region);
    if (!found)
        return ERROR;
    if (box == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    // Kind and box come from the same copy, so they agree even if another thread changes the
    // region in between.
    const UniqueRegion pixels = found->Copy();
    cairo_rectangle_int_t extents;
    const int kind = platform::RegionKind(pixels.get());
    if (kind == NULLREGION) {
        *box = RECT{0, 0, 0, 0};
        return kind;
    }
    // The right and bottom edges are exclusive: x 2 with width 3 gives right 5.
    cairo_region_get_extents(pixels.get(), &extents);
    *box = RECT{extents.x, extents.y, extents.x + extents.width, extents.y + extents.height};
    return kind;
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    const auto found = platform::LookUpGdiObjectOf<platform::Region>(region);
    if (!found)
        return FALSE;
    // Right and bottom edges lie outside: a region from (0, 0) to (10, 10) holds (9, 9) but not
    // (10, 10).
    return cairo_region_contains_point(found->Copy().get(), x, y) ? TRUE : FALSE;
}

namespace {

// Fills a region given in device coordinates.
BOOL FillDeviceRegion(platform::DeviceContext& dc, const cairo_region_t* region, const platform::Brush& brush)
{
    // A page takes solid fills only, and only while it is open.
    if (dc.IsPrinter() && (dc.Page() == nullptr || brush.IsHatch() || brush.IsPattern())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Nothing to paint counts as success, but only after the printer check, so a brush a page
    // cannot take fails even for an empty region.
    if (cairo_region_is_empty(region))
        return TRUE;
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(region, &extents);
    // The drawing works in coordinates without the context's offset, so it is subtracted: a region
    // starting at x 50 with an offset of 20 starts at 30.
    const POINT offset = dc.Offset();
    const RECT bounds{extents.x - offset.x, extents.y - offset.y, extents.x + extents.width - offset.x,
                      extents.y + extents.height - offset.y};
    platform::Paint paint;
    if (!platform::Paint::OfBrush(brush, dc, paint))
        return TRUE;
    // A solid copy onto a bitmap kept in 24 bits is the colour's bytes written into its bits,
    // rectangle by rectangle (each row after a rectangle's first a copy of that row), without the
    // area brought into the surface and back.
    if (!dc.IsPrinter() && !dc.IsScaled() && dc.Mix() == R2_COPYPEN && paint.IsSolid() &&
        dc.Target().BitsPerPixel() == 24) {
        platform::DeviceDrawing drawing(dc, bounds, platform::DeviceDrawing::InPlace{});
        if (!drawing.IsVisible() || drawing.PackedRow(drawing.Area().top) == nullptr)
            return TRUE;
        const POINT surface = drawing.SurfaceOffset();
        const std::uint32_t colour = paint.Pixel();
        const int count = cairo_region_num_rectangles(region);
        for (int i = 0; i < count; ++i) {
            cairo_rectangle_int_t rect;
            cairo_region_get_rectangle(region, i, &rect);
            // Two steps in one: the offset comes off, then the surface's is added. With x 50,
            // offset 20 and surface offset 25, the part starts at 55.
            const RECT part{rect.x - offset.x + surface.x, rect.y - offset.y + surface.y,
                            rect.x + rect.width - offset.x + surface.x, rect.y + rect.height - offset.y + surface.y};
            // ForEachRectangle passes on only non-empty parts inside the clip, so `visible` has at
            // least one pixel and its first row can be filled unconditionally.
            platform::ForEachRectangle(drawing.SurfaceClip(), part, [&](const RECT& visible) {
                // A byte offset, at three bytes per pixel.
                const std::ptrdiff_t left = static_cast<std::ptrdiff_t>(visible.left) * 3;
                const int width = visible.right - visible.left;
                BYTE* first = drawing.PackedRow(visible.top) + left;
                platform::PackEachPixel(first, width, [colour](int) { return colour; });
                for (int y = visible.top + 1; y < visible.bottom; ++y)
                    std::memcpy(drawing.PackedRow(y) + left, first, static_cast<std::size_t>(width) * 3);
            });
        }
        return TRUE;
    }
    platform::DeviceDrawing drawing(dc, &bounds);
    platform::PaintCovered(drawing, paint, dc.Mix(), [&](cairo_t* context) {
        const int count = cairo_region_num_rectangles(region);
        for (int i = 0; i < count; ++i) {
            cairo_rectangle_int_t rect;
            cairo_region_get_rectangle(region, i, &rect);
            cairo_rectangle(context, rect.x - offset.x, rect.y - offset.y, rect.width, rect.height);
        }
        // A region's rectangles do not overlap, so either rule would cover the same pixels;
        // setting one makes the fill independent of what the context had before.
        cairo_set_fill_rule(context, CAIRO_FILL_RULE_WINDING);
        cairo_fill(context);
    });
    return TRUE;
}

}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush)
{
    // Each lookup runs only if the one before succeeded, so the test of `fill` covers all three
    // handles.
    const auto found = platform::LookUpDeviceContext(dc);
    const auto pixels = found ? platform::LookUpGdiObjectOf<platform::Region>(region) : nullptr;
    const auto fill = pixels ? platform::LookUpGdiObjectOf<platform::Brush>(brush) : nullptr;
    if (!fill)
        return FALSE;
    return FillDeviceRegion(*found, pixels->Copy().get(), *fill);
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height)
{
    const auto found = platform::LookUpDeviceContext(dc);
    const auto pixels = found ? platform::LookUpGdiObjectOf<platform::Region>(region) : nullptr;
    const auto fill = pixels ? platform::LookUpGdiObjectOf<platform::Brush>(brush) : nullptr;
    if (!fill)
        return FALSE;
    if (width <= 0 || height <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The frame is what the region loses when shrunk: a pixel stays inside only when the
    // region holds every pixel up to `width` left and right of it and `height` above and below.
    const UniqueRegion whole = pixels->Copy();
    UniqueRegion inner(cairo_region_copy(whole.get()));
    // A pixel is in the shifted copy only if the region holds the pixel (dx, dy) before it, so
    // each intersection drops those lacking that neighbour.
    const auto keepShifted = [&](int dx, int dy) {
        UniqueRegion shifted(cairo_region_copy(whole.get()));
        cairo_region_translate(shifted.get(), dx, dy);
        cairo_region_intersect(inner.get(), shifted.get());
    };
    // For columns 0 to 9 and width 2, the right shifts leave 2 to 9 and the left ones 2 to 7, so
    // the frame is 0, 1, 8 and 9. Every distance is tried, not just the largest, because a
    // one-pixel gap would be missed by a shift of 2 alone.
    for (int d = 1; d <= width; ++d) {
        keepShifted(d, 0);
        keepShifted(-d, 0);
    }
    for (int d = 1; d <= height; ++d) {
        keepShifted(0, d);
        keepShifted(0, -d);
    }
    UniqueRegion frame(cairo_region_copy(whole.get()));
    // Where the region is at most 2 * width across, nothing stays in `inner` and the frame covers
    // it whole.
    cairo_region_subtract(frame.get(), inner.get());
    return FillDeviceRegion(*found, frame.get(), *fill);
}
