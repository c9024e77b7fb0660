#include "platform/mfc/looks/CDrawingManager.h"

#include "platform/gdi/GradientFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/looks/CMFCShadowRenderer.h"
#include "platform/mfc/looks/PixelBuffer.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr std::uint32_t kWeightRed = 299;
constexpr std::uint32_t kWeightGreen = 587;
constexpr std::uint32_t kWeightBlue = 114;
constexpr std::uint32_t kWeightSum = 1000;

std::uint32_t LuminanceOf(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (kWeightRed * r + kWeightGreen * g + kWeightBlue * b + kWeightSum / 2) / kWeightSum;
}

// The grey pixels of a block: each 0xAARRGGBB word becomes the table's grey of its luminance,
// its top byte kept. With `KeepKey` words whose colour is `key` stay as they are.
template <bool KeepKey>
void GreyPixels(std::uint32_t* __restrict pixels, int width, int height, int strideWords,
                const std::uint8_t* __restrict greyOf, std::uint32_t key)
{
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * strideWords;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = row[x];
            const std::uint32_t colour = pixel & 0x00FFFFFFu;
            if (KeepKey && colour == key)
                continue;
            const std::uint32_t grey =
                greyOf[LuminanceOf((colour >> 16) & 0xFFu, (colour >> 8) & 0xFFu, colour & 0xFFu)];
            row[x] = (pixel & 0xFF000000u) | grey << 16 | grey << 8 | grey;
        }
    }
}

}

void CDrawingManager::FillGradient(const CRect& rect, COLORREF colorStart, COLORREF colorFinish, BOOL horizontal)
{
    if (rect.IsRectEmpty())
        return;
    // The gradient fill runs from its first colour at the top (90 degrees) or the left (0).
    if (horizontal)
        FillLinearGradient(m_dc.GetSafeHdc(), rect, colorFinish, colorStart, 90);
    else
        FillLinearGradient(m_dc.GetSafeHdc(), rect, colorStart, colorFinish, 0);
}

COLORREF CDrawingManager::PixelAlpha(COLORREF color, int percent)
{
    const int factor = std::max(percent, 0);
    const auto scale = [factor](int channel) {
        return static_cast<BYTE>(std::min((channel * factor + 50) / 100, 255));
    };
    return RGB(scale(GetRValue(color)), scale(GetGValue(color)), scale(GetBValue(color)));
}

BYTE CDrawingManager::Luminance(COLORREF color)
{
    return static_cast<BYTE>(LuminanceOf(GetRValue(color), GetGValue(color), GetBValue(color)));
}

BOOL CDrawingManager::GrayRect(const CRect& rect, int percentLight, COLORREF transparentColor)
{
    if (rect.IsRectEmpty())
        return FALSE;
    platform::PixelBuffer buffer(rect.Width(), rect.Height());
    if (!buffer.Valid())
        return FALSE;
    const HDC dc = m_dc.GetSafeHdc();
    if (!BitBlt(buffer.Dc(), 0, 0, rect.Width(), rect.Height(), dc, rect.left, rect.top, SRCCOPY))
        return FALSE;

    const int light = std::clamp(percentLight, 0, 100);
    std::array<std::uint8_t, 256> greyOf{};
    for (int v = 0; v < 256; ++v)
        greyOf[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v + ((255 - v) * light + 50) / 100);

    // A DC's pixel in a 32-bit buffer: the colour's red in the third byte, blue in the first.
    if (transparentColor == NoTransparentColor) {
        GreyPixels<false>(buffer.Bits(), buffer.Width(), buffer.Height(), buffer.Width(), greyOf.data(), 0);
    } else {
        const std::uint32_t key = static_cast<std::uint32_t>(GetRValue(transparentColor)) << 16 |
                                  static_cast<std::uint32_t>(GetGValue(transparentColor)) << 8 |
                                  GetBValue(transparentColor);
        GreyPixels<true>(buffer.Bits(), buffer.Width(), buffer.Height(), buffer.Width(), greyOf.data(), key);
    }
    return BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), buffer.Dc(), 0, 0, SRCCOPY);
}

BOOL CDrawingManager::DrawShadow(const CRect& rect, int depth, int minBrightness, int maxBrightness,
                                 COLORREF baseColor)
{
    if (rect.IsRectEmpty())
        return FALSE;
    CMFCShadowRenderer renderer;
    if (!renderer.Create(depth, baseColor, minBrightness, maxBrightness))
        return FALSE;
    // The shadow is the rectangle moved by the depth; only what shows beside and below the
    // rectangle is drawn.
    platform::PixelBuffer shadow(rect.Width(), rect.Height());
    if (!shadow.Valid())
        return FALSE;
    renderer.Render(shadow.Bits(), shadow.Width(), shadow.Height(), shadow.Stride());
    const HDC dc = m_dc.GetSafeHdc();
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const int width = rect.Width();
    const int height = rect.Height();
    const int side = std::min(depth, width);
    const int below = std::min(depth, height);
    // Right: the shadow's columns beyond the rectangle's right edge, from its top.
    BOOL drawn = AlphaBlend(dc, rect.right + depth - side, rect.top + depth, side, height, shadow.Dc(), width - side,
                            0, side, height, blend);
    // Below: the shadow's rows beyond the rectangle's bottom edge, left of the right strip.
    if (width - side > 0)
        drawn = AlphaBlend(dc, rect.left + depth, rect.bottom + depth - below, width - side, below, shadow.Dc(), 0,
                           height - below, width - side, below, blend) &&
                drawn;
    return drawn;
}
