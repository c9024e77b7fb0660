#include "platform/gdi/Brush.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"

#include <cstring>

namespace platform {

std::vector<std::uint32_t> Brush::PatternPixels(COLORREF textColor, COLORREF bkColor) const
{
    if (!m_monochrome)
        return m_pattern;
    std::vector<std::uint32_t> pixels(m_pattern.size());
    const std::uint32_t zero = PixelOfColor(textColor);
    const std::uint32_t one = PixelOfColor(bkColor);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = m_pattern[i] != 0 ? one : zero;
    return pixels;
}

bool SetBrushSource(cairo_t* context, const Brush& brush, const DeviceContext& dc)
{
    if (brush.IsNull())
        return false;
    if (!brush.IsPattern()) {
        const COLORREF color = brush.Color();
        cairo_set_source_rgb(context, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
        return true;
    }
    const int width = brush.PatternWidth();
    const int height = brush.PatternHeight();
    UniqueSurface tile(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(tile.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    const std::vector<std::uint32_t> pixels = brush.PatternPixels(dc.TextColor(), dc.BkColor());
    cairo_surface_flush(tile.get());
    unsigned char* data = cairo_image_surface_get_data(tile.get());
    const int stride = cairo_image_surface_get_stride(tile.get());
    for (int y = 0; y < height; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride, pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                    static_cast<std::size_t>(width) * 4);
    cairo_surface_mark_dirty(tile.get());
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile.get());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    // Pattern space is device space: logical points map there by the DC's offset.
    const POINT offset = dc.Offset();
    cairo_matrix_t matrix;
    cairo_matrix_init_translate(&matrix, offset.x, offset.y);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_set_source(context, pattern);
    cairo_pattern_destroy(pattern);
    return true;
}

}
