/*
 * Decides whether an indicator gets a percentage, words it, and sizes its font from the same
 * rectangle.
 */
#include "ui/dialogs/animate/PercentLabel.h"

#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/StockObjects.h"

#include <algorithm>

namespace Animate {

namespace {
constexpr int kSmallestSideWithPercent = 120;
}

bool ShowsPercent(const CRect& rect, const Progress* progress)
{
    return progress != nullptr && progress->total > 1 &&
           std::min(rect.Width(), rect.Height()) >= kSmallestSideWithPercent;
}

std::wstring PercentText(const Progress& progress)
{
    // In long double: done x 100 overflows 64 bits for the largest byte counts.
    const long double percent = static_cast<long double>(progress.done) * 100.0L /
                                static_cast<long double>(std::max<std::uint64_t>(progress.total, 1));
    // The cap keeps the value within long long, and the cast drops the fraction: 2 of 3 gives
    // 66.67 and shows 66%.
    const auto shown = static_cast<long long>(std::min<long double>(percent, 1e18L));
    return std::to_wstring(shown) + L"%";
}

LONG PercentFontHeight(const CRect& rect)
{
    // Negative heights select by character height, not cell height; 200 x 160 gives -25.
    return -(std::max(rect.Width(), rect.Height()) / 8);
}

HFONT CreatePercentFont(const CRect& rect)
{
    LOGFONTW font{};
    if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font) != sizeof font)
        return nullptr;
    font.lfHeight = PercentFontHeight(rect);
    // Zero lets GDI pick a width matching the new height.
    font.lfWidth = 0;
    return CreateFontIndirectW(&font);
}

}
