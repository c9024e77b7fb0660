/*
 * Turns a brush's stored pattern into paintable pixels, choosing a monochrome pattern's two
 * colours from the DC's colours passed at each call.
 */
#include "platform/gdi/Brush.h"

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

}
