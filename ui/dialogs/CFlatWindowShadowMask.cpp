#include "ui/dialogs/CFlatWindowShadowMask.h"

#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "ui/dialogs/FlatFrameMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Sizes of the four box blurs whose succession approximates a Gaussian of `sigma`.
std::vector<int> BoxSizes(int sigma)
{
    constexpr int kBoxes = 4;
    const double variance12 = 12.0 * sigma * sigma;
    const double ideal = std::sqrt(variance12 / kBoxes + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double m = (variance12 - kBoxes * lower * lower - 4.0 * kBoxes * lower - 3.0 * kBoxes) / (-4.0 * lower - 4.0);
    const long lowerCount = std::lround(m);
    std::vector<int> sizes;
    for (int box = 0; box < kBoxes; ++box)
        sizes.push_back(box < lowerCount ? lower : upper);
    return sizes;
}

// One line of `count` values `step` apart blurred by a running sum over 2r + 1 of them, the
// line's ends repeated beyond it.
void BlurLine(float* line, std::size_t step, int count, int radius, std::vector<float>& scratch)
{
    scratch.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        scratch[static_cast<std::size_t>(i)] = line[static_cast<std::size_t>(i) * step];
    const auto at = [&](int i) { return scratch[static_cast<std::size_t>(std::clamp(i, 0, count - 1))]; };
    const float width = static_cast<float>(2 * radius + 1);
    double sum = 0.0;
    for (int i = -radius; i <= radius; ++i)
        sum += at(i);
    for (int i = 0; i < count; ++i) {
        line[static_cast<std::size_t>(i) * step] = static_cast<float>(sum / width);
        sum += at(i + radius + 1) - at(i - radius);
    }
}

void BoxBlur(std::vector<float>& image, int extent, int radius)
{
    if (radius <= 0)
        return;
    std::vector<float> scratch;
    const auto side = static_cast<std::size_t>(extent);
    for (std::size_t row = 0; row < side; ++row)
        BlurLine(image.data() + row * side, 1, extent, radius, scratch);
    for (std::size_t column = 0; column < side; ++column)
        BlurLine(image.data() + column, side, extent, radius, scratch);
}

}

CFlatWindowShadowMask::CFlatWindowShadowMask(int shadowSize, int opacity)
    : m_shadowSize(std::max(shadowSize, 0)), m_alpha(ComputeAlpha(m_shadowSize, opacity))
{
    std::uint32_t* pixels = nullptr;
    const HBITMAP section = CreateShadowSection(GetExtent(), GetExtent(), &pixels);
    if (section == nullptr)
        return;
    for (std::size_t i = 0; i < m_alpha.size(); ++i)
        pixels[i] = static_cast<std::uint32_t>(m_alpha[i]) << 24;
    Attach(section);
}

BYTE CFlatWindowShadowMask::GetAlpha(int x, int y) const
{
    const int extent = GetExtent();
    if (x < 0 || y < 0 || x >= extent || y >= extent)
        return 0;
    return m_alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(extent) + static_cast<std::size_t>(x)];
}

std::vector<BYTE> CFlatWindowShadowMask::ComputeAlpha(int shadowSize, int opacity)
{
    if (shadowSize <= 0)
        return {};
    const int s = shadowSize;
    const int extent = 4 * s;
    const auto side = static_cast<std::size_t>(extent);
    std::vector<float> image(side * side, 0.0F);
    for (int y = s; y < 3 * s; ++y)
        std::fill_n(image.begin() +
                        static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * side + static_cast<std::size_t>(s)),
                    2 * s, 1.0F);
    for (const int size : BoxSizes((s - 1) / 2))
        BoxBlur(image, extent, (size - 1) / 2);

    const double o = static_cast<double>(opacity & 0xFF);
    const double reference = image[static_cast<std::size_t>(extent / 2 - 1) * side + static_cast<std::size_t>(s - 1)];
    std::vector<BYTE> alpha(side * side, 0);
    for (std::size_t i = 0; i < image.size(); ++i) {
        // Without blur nothing lies outside the square to scale by: the square alone carries
        // the opacity.
        const double scaled = reference > 0.0 ? o / reference * image[i] : o * image[i];
        alpha[i] = static_cast<BYTE>(std::min(o, std::round(scaled)));
    }
    return alpha;
}

int GetFlatShadowSize()
{
    return static_cast<int>(GetFlatInterfaceScale() * 9);
}

HBITMAP CreateShadowSection(int width, int height, std::uint32_t** pixels)
{
    const BITMAPINFO info = platform::DibInfo(width, -height, 32);
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    *pixels = static_cast<std::uint32_t*>(bits);
    return section;
}
