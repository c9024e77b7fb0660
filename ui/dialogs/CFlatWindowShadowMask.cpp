#include "ui/dialogs/CFlatWindowShadowMask.h"

#include "ui/dialogs/FlatFrameMetrics.h"

#include <algorithm>

CFlatWindowShadowMask::CFlatWindowShadowMask(int shadowSize, int opacity)
    : m_shadowSize(shadowSize), m_alpha(ComputeAlpha(shadowSize, opacity))
{
}

BYTE CFlatWindowShadowMask::GetAlpha(int x, int y) const
{
    const int extent = GetExtent();
    if (x < 0 || y < 0 || x >= extent || y >= extent)
        return 0;
    return m_alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(extent) + static_cast<std::size_t>(x)];
}

std::vector<BYTE> CFlatWindowShadowMask::ComputeAlpha(int shadowSize, int)
{
    const auto extent = static_cast<std::size_t>(4 * std::max(shadowSize, 0));
    return std::vector<BYTE>(extent * extent, 0);
}

int GetFlatShadowSize()
{
    return static_cast<int>(GetFlatInterfaceScale() * 9);
}
