#include "platform/mfc/looks/CMFCShadowRenderer.h"

#include "platform/mfc/looks/PixelBuffer.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// How far into the fall-off each place along a side lies, in 0..depth: depth everywhere but the
// outer `depth` places at either end, which step down to 1 at the very end.
void FallOff(int count, int depth, std::vector<int>& steps)
{
    steps.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        steps[static_cast<std::size_t>(i)] = std::min({depth, i + 1, count - i});
}

void ShadeRow(std::uint32_t* __restrict out, const int* __restrict columns, int width, int rowStep,
              const std::array<std::uint32_t, 256>& pixelOfAlpha, const std::uint8_t* __restrict alphaOf)
{
    // alphaOf is indexed by rowStep * columnStep, a product of two steps of 0..depth.
    for (int x = 0; x < width; ++x)
        out[x] = pixelOfAlpha[alphaOf[rowStep * columns[x]]];
}

}

BOOL CMFCShadowRenderer::Create(int depth, COLORREF baseColor, int minBrightness, int maxBrightness)
{
    m_depth = 0;
    if (depth < 1 || depth > MaxDepth || minBrightness < 0 || maxBrightness > 100 || minBrightness > maxBrightness)
        return FALSE;
    m_depth = depth;
    m_baseColor = baseColor;
    m_minBrightness = minBrightness;
    m_maxBrightness = maxBrightness;
    return TRUE;
}

void CMFCShadowRenderer::Render(std::uint32_t* pixels, int width, int height, int stride) const
{
    if (!IsValid() || pixels == nullptr || width <= 0 || height <= 0)
        return;
    const int depth = m_depth;
    const int product = depth * depth;
    // The alpha of each product of two fall-off steps, and the premultiplied pixel of each alpha.
    std::vector<std::uint8_t> alphaOf(static_cast<std::size_t>(product) + 1);
    for (int p = 0; p <= product; ++p) {
        const int percentTimesProduct = m_minBrightness * product + (m_maxBrightness - m_minBrightness) * p;
        alphaOf[static_cast<std::size_t>(p)] =
            static_cast<std::uint8_t>((percentTimesProduct * 255 + 50 * product) / (100 * product));
    }
    std::array<std::uint32_t, 256> pixelOfAlpha{};
    for (std::uint32_t a = 0; a < 256; ++a) {
        const auto premultiplied = [a](std::uint32_t channel) { return (channel * a + 127) / 255; };
        pixelOfAlpha[a] = a << 24 | premultiplied(GetRValue(m_baseColor)) << 16 |
                          premultiplied(GetGValue(m_baseColor)) << 8 | premultiplied(GetBValue(m_baseColor));
    }
    std::vector<int> columns;
    std::vector<int> rows;
    FallOff(width, depth, columns);
    FallOff(height, depth, rows);
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                     static_cast<std::ptrdiff_t>(stride) * y);
        ShadeRow(out, columns.data(), width, rows[static_cast<std::size_t>(y)], pixelOfAlpha, alphaOf.data());
    }
}

HBITMAP CMFCShadowRenderer::CreateShadowBitmap(CSize size) const
{
    if (!IsValid())
        return nullptr;
    platform::PixelBuffer buffer(size.cx, size.cy);
    if (!buffer.Valid())
        return nullptr;
    Render(buffer.Bits(), buffer.Width(), buffer.Height(), buffer.Stride());
    return buffer.Release();
}
