#include "platform/gdi/Brush.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Paint.h"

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
    Paint paint;
    if (!Paint::OfBrush(brush, dc, paint))
        return false;
    paint.SetSource(context, dc.SurfaceOffset());
    return true;
}

}
