#include "platform/gdi/Paint.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/ShapeFunctions.h"

#include <array>
#include <cstring>
#include <memory>
#include <utility>

namespace platform {

namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

// The binary raster operation `Mix` on the colour bits: operation number n has the truth table
// n - 1, whose bit (2P + D) is the result for pen bit P and destination bit D.
template <int Mix>
inline std::uint32_t Mixed(std::uint32_t p, std::uint32_t d)
{
    constexpr int table = Mix - 1;
    std::uint32_t result = 0;
    if constexpr ((table & 1) != 0)
        result |= ~p & ~d;
    if constexpr ((table & 2) != 0)
        result |= ~p & d;
    if constexpr ((table & 4) != 0)
        result |= p & ~d;
    if constexpr ((table & 8) != 0)
        result |= p & d;
    return (d & ~kColourBits) | (result & kColourBits);
}

// One row: `mask` null covers every pixel, else only those whose mask byte is set. A tiled
// paint passes its row and the tile column of the row's first pixel.
struct Row {
    std::uint32_t* out;
    const std::uint8_t* mask;
    int count;
    const std::uint32_t* tile;   // null: solid
    int tileWidth;
    int tileColumn;
    std::uint32_t pixel;
};

template <int Mix>
void MixRow(const Row& row)
{
    std::uint32_t* __restrict out = row.out;
    const std::uint8_t* __restrict mask = row.mask;
    // Held apart from the record: read through it, the count could change with every pixel
    // written as far as the compiler knows, and the loops would stay one pixel at a time.
    const int count = row.count;
    if (row.tile == nullptr) {
        const std::uint32_t p = row.pixel;
        if (mask == nullptr) {
            for (int x = 0; x < count; ++x)
                out[x] = Mixed<Mix>(p, out[x]);
        } else {
            for (int x = 0; x < count; ++x)
                if (mask[x] != 0)
                    out[x] = Mixed<Mix>(p, out[x]);
        }
        return;
    }
    int column = row.tileColumn;
    for (int x = 0; x < count; ++x) {
        const std::uint32_t p = row.tile[column];
        if (++column == row.tileWidth)
            column = 0;
        if ((mask == nullptr || mask[x] != 0) && (p >> 24) != 0)
            out[x] = Mixed<Mix>(p, out[x]);
    }
}

using RowFunction = void (*)(const Row&);

template <std::size_t... Index>
constexpr std::array<RowFunction, sizeof...(Index)> MakeRowFunctions(std::index_sequence<Index...>)
{
    return {&MixRow<static_cast<int>(Index) + 1>...};
}

// Chosen once per call, so the row loop runs one operation's code.
constexpr std::array<RowFunction, R2_LAST> kRowFunctions = MakeRowFunctions(std::make_index_sequence<R2_LAST>{});

int Wrapped(int value, int period)
{
    const int remainder = value % period;
    return remainder < 0 ? remainder + period : remainder;
}

Row MakeRow(const Paint& paint, std::uint32_t* out, const std::uint8_t* mask, int surfaceX, int surfaceY, int count)
{
    Row row{out, mask, count, nullptr, 0, 0, paint.Pixel()};
    if (!paint.IsSolid()) {
        const POINT origin = paint.TileOrigin();
        row.tile = paint.TileRow(surfaceY - origin.y);
        row.tileWidth = paint.TileWidth();
        row.tileColumn = Wrapped(surfaceX - origin.x, paint.TileWidth());
    }
    return row;
}

// A hatch's 8 rows, bit 7 the leftmost pixel: lines through the cell's first row, first
// column or corners, so that cells side by side join into unbroken lines.
std::array<std::uint8_t, 8> HatchRows(int style)
{
    std::array<std::uint8_t, 8> rows{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool on = false;
            switch (style) {
            case HS_HORIZONTAL: on = y == 0; break;
            case HS_VERTICAL: on = x == 0; break;
            case HS_FDIAGONAL: on = x == y; break;
            case HS_BDIAGONAL: on = x + y == 7; break;
            case HS_CROSS: on = x == 0 || y == 0; break;
            case HS_DIAGCROSS: on = x == y || x + y == 7; break;
            default: break;
            }
            if (on)
                rows[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80u >> x);
        }
    }
    return rows;
}

}

Paint Paint::Solid(COLORREF color)
{
    Paint paint;
    paint.m_pixel = PixelOfColor(color) & kColourBits;
    return paint;
}

bool Paint::OfBrush(const Brush& brush, const DeviceContext& dc, Paint& paint)
{
    if (brush.IsNull())
        return false;
    paint = Paint::Solid(brush.Color());
    const POINT brushOrigin = dc.BrushOrigin();
    const POINT surfaceOffset = dc.SurfaceOffset();
    const POINT deviceOffset = dc.Offset();
    // Device point d lies at surface point d + (surface offset - device offset).
    paint.m_tileOrigin = POINT{brushOrigin.x + surfaceOffset.x - deviceOffset.x,
                               brushOrigin.y + surfaceOffset.y - deviceOffset.y};
    if (brush.IsHatch()) {
        const std::array<std::uint8_t, 8> rows = HatchRows(brush.HatchStyle());
        const std::uint32_t line = 0xFF000000u | paint.m_pixel;
        const std::uint32_t gap = dc.BkMode() == OPAQUE ? (0xFF000000u | (PixelOfColor(dc.BkColor()) & kColourBits)) : 0u;
        paint.m_tileWidth = 8;
        paint.m_tileHeight = 8;
        paint.m_tile.resize(64);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                paint.m_tile[static_cast<std::size_t>(y * 8 + x)] =
                    (rows[static_cast<std::size_t>(y)] & (0x80u >> x)) != 0 ? line : gap;
        return true;
    }
    if (brush.IsPattern()) {
        paint.m_tileWidth = brush.PatternWidth();
        paint.m_tileHeight = brush.PatternHeight();
        paint.m_tile = brush.PatternPixels(dc.TextColor(), dc.BkColor());
        for (std::uint32_t& pixel : paint.m_tile)
            pixel |= 0xFF000000u;
        if (paint.m_tileWidth <= 0 || paint.m_tileHeight <= 0 || paint.m_tile.empty())
            return false;
    }
    return true;
}

const std::uint32_t* Paint::TileRow(int y) const
{
    return m_tile.data() + static_cast<std::size_t>(Wrapped(y, m_tileHeight)) * static_cast<std::size_t>(m_tileWidth);
}

void Paint::SetSource(cairo_t* context, POINT userToSurface) const
{
    if (IsSolid()) {
        cairo_set_source_rgb(context, ((m_pixel >> 16) & 0xFF) / 255.0, ((m_pixel >> 8) & 0xFF) / 255.0,
                             (m_pixel & 0xFF) / 255.0);
        return;
    }
    // The tile's clear pixels have alpha 0, so painting over leaves the destination there.
    UniqueSurface tile(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_tileWidth, m_tileHeight));
    if (cairo_surface_status(tile.get()) != CAIRO_STATUS_SUCCESS) {
        cairo_set_source_rgba(context, 0, 0, 0, 0);
        return;
    }
    cairo_surface_flush(tile.get());
    unsigned char* data = cairo_image_surface_get_data(tile.get());
    const int stride = cairo_image_surface_get_stride(tile.get());
    for (int y = 0; y < m_tileHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint32_t* from = TileRow(y);
        for (int x = 0; x < m_tileWidth; ++x)
            row[x] = (from[x] >> 24) != 0 ? from[x] : 0u;
    }
    cairo_surface_mark_dirty(tile.get());
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile.get());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, userToSurface.x - m_tileOrigin.x, userToSurface.y - m_tileOrigin.y);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_set_source(context, pattern);
    cairo_pattern_destroy(pattern);
}

void PaintCovered(DeviceDrawing& drawing, const Paint& paint, int mix, const Cover& cover)
{
    cairo_t* context = drawing.Cairo();
    if (context == nullptr || mix < R2_BLACK || mix > R2_LAST || mix == R2_NOP)
        return;
    // A page keeps solid copies only: anything that reads the destination or repeats a tile
    // would be some other picture on paper.
    if (drawing.IsVector() && (mix != R2_COPYPEN || !paint.IsSolid()))
        return;
    if (mix == R2_COPYPEN) {
        cairo_save(context);
        paint.SetSource(context, drawing.SurfaceOffset());
        cover(context);
        cairo_restore(context);
        return;
    }
    // Any other operation reads what is there: the cover is drawn into a mask first, then the
    // covered pixels are mixed one by one.
    const RECT area = drawing.Area();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    UniqueSurface mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS)
        return;
    {
        UniqueContext canvas(cairo_create(mask.get()));
        cairo_t* maskContext = canvas.get();
        const cairo_region_t* clip = drawing.SurfaceClip();
        const int count = cairo_region_num_rectangles(clip);
        for (int i = 0; i < count; ++i) {
            cairo_rectangle_int_t rect;
            cairo_region_get_rectangle(clip, i, &rect);
            cairo_rectangle(maskContext, rect.x - area.left, rect.y - area.top, rect.width, rect.height);
        }
        cairo_clip(maskContext);
        const POINT offset = drawing.SurfaceOffset();
        cairo_translate(maskContext, offset.x - area.left, offset.y - area.top);
        cairo_set_antialias(maskContext, CAIRO_ANTIALIAS_NONE);
        cairo_set_fill_rule(maskContext, cairo_get_fill_rule(context));
        cairo_set_source_rgba(maskContext, 0, 0, 0, 1);
        cover(maskContext);
    }
    cairo_surface_flush(mask.get());
    const unsigned char* maskData = cairo_image_surface_get_data(mask.get());
    const int maskStride = cairo_image_surface_get_stride(mask.get());
    const RowFunction mixRow = kRowFunctions[static_cast<std::size_t>(mix - 1)];
    for (int y = 0; y < height; ++y) {
        std::uint32_t* out = SurfaceRow(drawing.Pixels(), drawing.Stride(), area.top + y) + area.left;
        const auto* maskRow = reinterpret_cast<const std::uint8_t*>(maskData + static_cast<std::ptrdiff_t>(y) * maskStride);
        mixRow(MakeRow(paint, out, maskRow, area.left, area.top + y, width));
    }
}

void PaintRectangle(DeviceDrawing& drawing, const Paint& paint, int mix, const RECT& logical)
{
    if (logical.right <= logical.left || logical.bottom <= logical.top || mix < R2_BLACK || mix > R2_LAST ||
        mix == R2_NOP)
        return;
    if (mix == R2_COPYPEN && !paint.IsSolid()) {
        PaintCovered(drawing, paint, mix, [&](cairo_t* context) {
            cairo_rectangle(context, logical.left, logical.top, logical.right - logical.left,
                            logical.bottom - logical.top);
            cairo_fill(context);
        });
        return;
    }
    if (drawing.IsVector()) {
        PaintCovered(drawing, paint, mix, [&](cairo_t* context) {
            cairo_rectangle(context, logical.left, logical.top, logical.right - logical.left,
                            logical.bottom - logical.top);
            cairo_fill(context);
        });
        return;
    }
    const RowFunction mixRow = kRowFunctions[static_cast<std::size_t>(mix - 1)];
    const RECT surface = drawing.ToSurface(logical);
    drawing.ForEachRun(logical, [&](std::uint32_t* out, int row, int first, int last) {
        mixRow(MakeRow(paint, out + first, nullptr, surface.left + first, surface.top + row, last - first));
    });
}

}
