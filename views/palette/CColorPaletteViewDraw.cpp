// Where the palette's bars lie and how they are painted: each bar is its map's table as a
// one-pixel-wide bitmap stretched over the bar, inside a margin in the frame colour.
#include "views/palette/CColorPaletteView.h"

#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPaintDC.h"
#include "settings/GeneralColourSettings.h"
#include "settings/PaneFrameSettings.h"
#include "workspace/panes/PaneDrawing.h"

#include <array>
#include <cstdint>

namespace {

// Both the number of entries read from a form's table and the length of the bitmap, so a table
// must hold at least this many.
constexpr int kTableSize = 256;

}

RECT CColorPaletteView::GetOuterBarRect(bool first, bool split) const
{
    RECT bar{0, 0, 0, 0};
    // Without a window the rectangle stays all zero, and callers get an empty bar instead of an
    // error.
    if (GetSafeHwnd() != nullptr)
        ::GetClientRect(m_hWnd, &bar);
    if (!HasArea(bar))
        return bar;
    // The two halves share the row (or column) at the middle.
    if (split) {
        if (IsVertical()) {
            // With a client height of 101, middle is 50: the first bar takes rows 0 to 50 and the
            // second rows 50 to 100. At a margin of 1, row 50 is then a single frame line between
            // the two inner bars, not a double one.
            const LONG middle = bar.top + (bar.bottom - bar.top) / 2;
            if (first)
                bar.bottom = middle + 1;
            else
                bar.top = middle;
        } else {
            const LONG middle = bar.left + (bar.right - bar.left) / 2;
            if (first)
                bar.right = middle + 1;
            else
                bar.left = middle;
        }
    }
    return bar;
}

RECT CColorPaletteView::GetBarRect(bool first, bool split) const
{
    const RECT bar = GetOuterBarRect(first, split);
    if (!HasArea(bar))
        return bar;
    // The cast drops any fraction: a scale of 1.5 gives a margin of 1 pixel.
    const auto margin = static_cast<LONG>(GetGlobalData().GetInterfaceScale());
    const RECT inner{bar.left + margin, bar.top + margin, bar.right - margin, bar.bottom - margin};
    // Collapsing to the top-left corner matters to DrawBar: its bottom strip then starts at the
    // outer top and covers the whole part, so a bar too thin for its margins is painted entirely
    // in the frame colour.
    if (!HasArea(inner))
        return RECT{bar.left, bar.top, bar.left, bar.top};
    return inner;
}

void CColorPaletteView::Draw(CDC& dc, COLORREF backgroundColor, COLORREF frameColor)
{
    // This must come before the split is decided, since the update may add or drop the second map.
    if (m_needsUpdate)
        UpdateFromView();
    if (frameColor == CLR_INVALID) {
        Settings::Colour setting = 0;
        Settings::GetWindowFrameColor(setting);
        frameColor = static_cast<COLORREF>(setting);
    }
    const bool split = static_cast<bool>(m_secondColorMap);
    DrawBar(dc, GetOuterBarRect(true, split), GetBarRect(true, split),
            m_invert ? m_firstColorMap.Flipped() : m_firstColorMap, backgroundColor, frameColor);
    if (split)
        DrawBar(dc, GetOuterBarRect(false, true), GetBarRect(false, true),
                m_invert ? m_secondColorMap.Flipped() : m_secondColorMap, backgroundColor, frameColor);
}

void CColorPaletteView::DrawBar(CDC& dc, const RECT& outer, const RECT& inner, const ColorMaps::ColorMap& map,
                                COLORREF backgroundColor, COLORREF frameColor) const
{
    if (HasArea(outer)) {
        // The top and bottom strips span the full width and the side strips only the height
        // between them, so no pixel is filled twice.
        FillWhenNotEmpty(dc, RECT{outer.left, outer.top, outer.right, inner.top}, frameColor);
        FillWhenNotEmpty(dc, RECT{outer.left, inner.bottom, outer.right, outer.bottom}, frameColor);
        FillWhenNotEmpty(dc, RECT{outer.left, inner.top, inner.left, inner.bottom}, frameColor);
        FillWhenNotEmpty(dc, RECT{inner.right, inner.top, outer.right, inner.bottom}, frameColor);
    }
    if (!HasArea(inner))
        return;
    const ColorMaps::ColorMapForm* form = map.GetForm();
    if (form == nullptr) {
        dc.FillSolidRect(&inner, backgroundColor);
        return;
    }
    // A vertical bar runs from the highest grey at the top to the lowest at the bottom, a
    // horizontal one from the lowest at the left; the table entries are bitmap pixels as they are.
    const bool vertical = IsVertical();
    std::array<std::uint32_t, kTableSize> pixels{};
    // For a vertical bar, pixel 0 takes entry 255 and pixel 255 takes entry 0.
    for (int i = 0; i < kTableSize; ++i)
        pixels[static_cast<std::size_t>(i)] = form->table[static_cast<std::size_t>(vertical ? kTableSize - 1 - i : i)];
    BITMAPINFO info{};
    // Top-down order puts pixel 0 at the top, and 32 bits per pixel means rows need no padding.
    info.bmiHeader = TopDownBitmapHeader(vertical ? 1 : kTableSize, vertical ? kTableSize : 1, 32);
    // COLORONCOLOR repeats or drops table entries without blending them, so the bar shows only
    // colours from the map.
    const int previousMode = ::SetStretchBltMode(dc.GetSafeHdc(), COLORONCOLOR);
    ::StretchDIBits(dc.GetSafeHdc(), inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top, 0, 0,
                    vertical ? 1 : kTableSize, vertical ? kTableSize : 1, pixels.data(), &info, DIB_RGB_COLORS,
                    SRCCOPY);
    // Zero means the mode could not be set, so there is nothing to restore on the caller's DC.
    if (previousMode != 0)
        ::SetStretchBltMode(dc.GetSafeHdc(), previousMode);
}

void CColorPaletteView::OnPaint()
{
    CPaintDC dc(this);
    Draw(dc, static_cast<COLORREF>(Settings::GetBackgroundColor()), CLR_INVALID);
}
