// The geometry the block's painting, hit tests and tooltips share: the header that stays in view
// while the palette scrolls, the clipping of the grids area and the rectangles of each grid.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "thumbnails/model/BlockAxis.h"
#include "platform/mfc/core/CRect.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <algorithm>

namespace {

using thumbnails::FarEdge;
using thumbnails::NearEdge;

RECT Shifted(const RECT& rect, POINT by)
{
    CRect shifted = rect;
    shifted.OffsetRect(by);
    return shifted;
}

}

// How far the header is pushed along the scrolling axis to stay in view. The scroll offset is
// negative once scrolled, hence the sign change. With origin 100, extent 400, band 60 and offset
// -150, position is 150 and the shift 50. At position 470 the limit 100 + 400 - 60 = 440 applies
// and the shift stops at 340, so the band ends with its block instead of running into the next
// one.
POINT CThmbStudyInfo::GetHeaderShift() const
{
    if (m_palette == nullptr)
        return {};
    const bool vertical = m_palette->m_vertical;
    const CPoint scroll = m_palette->GetScrollOffset();
    const LONG position = vertical ? -scroll.y : -scroll.x;
    const LONG origin = vertical ? m_origin.y : m_origin.x;
    const LONG extent = FarEdge(m_rcBlock, vertical) - NearEdge(m_rcBlock, vertical);
    const LONG band = FarEdge(m_rcHeaderBand, vertical) - NearEdge(m_rcHeaderBand, vertical);
    LONG shift = 0;
    // Both comparisons are strict: a block starting exactly at the view's edge needs no shift, and
    // one ending there is already out of view.
    if (origin < position && position < origin + extent)
        shift = std::min(position, origin + extent - band) - origin;
    return vertical ? POINT{0, shift} : POINT{shift, 0};
}

// The band and the header rows all take the same shift, so they keep their places relative to each
// other while the header is held in view.
RECT CThmbStudyInfo::GetHeaderBandRect() const
{
    return Shifted(m_rcHeaderBand, GetHeaderShift());
}

RECT CThmbStudyInfo::GetStudyHeaderRect() const
{
    return Shifted(m_rcStudyHeader, GetHeaderShift());
}

RECT CThmbStudyInfo::GetReportsRowRect() const
{
    return Shifted(m_rcReportsHeader, GetHeaderShift());
}

RECT CThmbStudyInfo::GetSignaturesRowRect() const
{
    return Shifted(m_rcSignaturesHeader, GetHeaderShift());
}

RECT CThmbStudyInfo::GetProgressRowRect() const
{
    return Shifted(m_rcProgress, GetHeaderShift());
}

// Takes and returns block coordinates. The result is where the area is seen once the header has
// been pushed; cut tells how much of the area's content is hidden at its near side, which
// ClipToGridsArea needs to place the grids.
RECT CThmbStudyInfo::ClipToView(const RECT& rect, std::int32_t& cut) const
{
    cut = 0;
    if (m_palette == nullptr)
        return rect;
    const bool vertical = m_palette->m_vertical;
    const POINT shift = GetHeaderShift();
    const LONG e = vertical ? shift.y : shift.x;
    const CPoint scroll = m_palette->GetScrollOffset();
    CRect view = m_palette->GetContentRect();
    // Brings the view into block coordinates, the reverse of ToPalette: with origin 100 and offset
    // -150, a view starting at 0 starts at 50 here.
    view.OffsetRect(-(scroll.x + m_origin.x), -(scroll.y + m_origin.y));
    const LONG viewFar = FarEdge(view, vertical);
    const LONG blockFar = FarEdge(m_rcBlock, vertical);

    RECT clipped = rect;
    // near and far are references into clipped, so assigning them changes the returned rectangle
    // along the scrolling axis only.
    LONG& near = NearEdge(clipped, vertical);
    LONG& far = FarEdge(clipped, vertical);
    if (near < viewFar && NearEdge(view, vertical) < blockFar) {
        // With shift 50, view end 350 and an area of 60..400, the result is 110..350 with cut 50.
        if (e == 0 || far > viewFar) {
            near += e;
            far = std::min(far, viewFar);
            cut = e;
        } else {
            // The area ends in view: it is pushed along with the header up to the block's end,
            // and what passes beyond the view or the block is cut.
            const LONG pushed = far + e;
            // With shift 200, view end 500 and block end 400, a grids area of 60..400 is pushed to
            // 260..600 and becomes 260..400 with cut 200. A tab strip of 60..80 fits at 260..280,
            // so its cut is 0 and it moves whole.
            near += e;
            far = std::min(blockFar, pushed);
            cut = std::max<LONG>(0, pushed - std::min(viewFar, blockFar));
        }
    } else {
        // The area starts past the view or the block lies before it: an empty rectangle results,
        // with cut 0.
        far = near;
    }
    return clipped;
}

RECT CThmbStudyInfo::GetVisibleGridsArea(std::int32_t& cut) const
{
    return ClipToView(m_rcGrids, cut);
}

RECT CThmbStudyInfo::GetVisibleTabStrip(std::int32_t& cut) const
{
    return ClipToView(m_rcTabs, cut);
}

// With a grids area of 60..400 seen at 260..400 and cut 200, a grid at 160..300 keeps its place,
// loses the 100 above 260 and comes out as 260..300 with cut 100. Here cut belongs to this
// rectangle, not to the area.
RECT CThmbStudyInfo::ClipToGridsArea(const RECT& rect, std::int32_t& cut) const
{
    cut = 0;
    const bool vertical = m_palette == nullptr || m_palette->m_vertical;
    std::int32_t areaCut = 0;
    const RECT area = GetVisibleGridsArea(areaCut);
    const LONG areaNear = NearEdge(area, vertical);
    const LONG areaFar = FarEdge(area, vertical);

    // The rectangle keeps its distance from the start of the grids area, moved to where that
    // area is seen and scrolled by the area's cut.
    LONG near = NearEdge(rect, vertical) - NearEdge(m_rcGrids, vertical) - areaCut + areaNear;
    LONG far = FarEdge(rect, vertical) + (near - NearEdge(rect, vertical));
    if (near < areaNear) {
        if (far > areaNear) {
            cut = areaNear - near;
            near = areaNear;
        } else {
            // Wholly before the visible area: collapsed to an empty extent, with cut left at 0.
            far = near;
        }
    }
    // Clamping both ends makes a rectangle past the area empty at the area's far edge.
    near = std::min(near, areaFar);
    far = std::min(far, areaFar);

    RECT clipped = rect;
    NearEdge(clipped, vertical) = near;
    FarEdge(clipped, vertical) = far;
    return clipped;
}

// A grid without a stored rectangle gives an empty one and cut 0, so callers need no separate
// check. GetGridBodyRect does the same.
RECT CThmbStudyInfo::GetGridHeaderRect(const GridPtr& grid, std::int32_t& cut) const
{
    cut = 0;
    const auto found = m_gridCaptionRects.find(grid);
    return found != m_gridCaptionRects.end() ? ClipToGridsArea(found->second, cut) : RECT{};
}

RECT CThmbStudyInfo::GetGridBodyRect(const GridPtr& grid, std::int32_t& cut) const
{
    cut = 0;
    const auto found = m_gridRects.find(grid);
    return found != m_gridRects.end() ? ClipToGridsArea(found->second, cut) : RECT{};
}

// The cut handed back is the body's; the header's is dropped.
RECT CThmbStudyInfo::GetGridLabelRect(const GridPtr& grid, std::int32_t& cut) const
{
    const bool vertical = m_palette == nullptr || m_palette->m_vertical;
    std::int32_t headerCut = 0;
    const RECT header = GetGridHeaderRect(grid, headerCut);
    RECT label = GetGridBodyRect(grid, cut);
    // The label runs along the header strip and the body, across from the block's start to
    // where the body begins.
    if (NearEdge(header, vertical) != FarEdge(header, vertical)) {
        // With the body scrolled away or empty, the label covers just the header strip. Otherwise
        // it starts earlier by the header's visible length: header 260..280 and body 280..400 give
        // 260..400.
        if (NearEdge(label, vertical) == FarEdge(label, vertical)) {
            NearEdge(label, vertical) = NearEdge(header, vertical);
            FarEdge(label, vertical) = FarEdge(header, vertical);
        } else {
            NearEdge(label, vertical) -= FarEdge(header, vertical) - NearEdge(header, vertical);
        }
    }
    if (vertical) {
        // The far side must take the body's start before the near side is zeroed: a body starting
        // at 20 gives a label across 0..20.
        label.right = label.left;
        label.left = 0;
    } else {
        label.bottom = label.top;
        label.top = 0;
    }
    return label;
}

RECT CThmbStudyInfo::GetTabStripRect()
{
    const bool vertical = m_palette == nullptr || m_palette->m_vertical;
    // The strip is turned before it is measured, since the tab rectangle and total length are read
    // from it afterwards. The first tab supplies the thickness, and the result starts at 0,0 as a
    // size rather than a position.
    TurnTabStrip();
    RECT first{};
    (void)m_tabs.GetTabRect(0, &first);
    const LONG length = m_tabs.GetTotalLength() + 3;
    return vertical ? RECT{0, 0, first.right - first.left, length} : RECT{0, 0, length, first.bottom - first.top};
}

RECT CThmbStudyInfo::GetHeaderRectInPalette(bool screen, bool studyHeader) const
{
    return ToPalette(studyHeader ? GetStudyHeaderRect() : GetHeaderBandRect(), screen, true);
}

RECT CThmbStudyInfo::GetReportsRowInPalette(bool screen, bool scroll) const
{
    return ToPalette(GetReportsRowRect(), screen, scroll);
}

RECT CThmbStudyInfo::GetSignaturesRowInPalette(bool screen, bool scroll) const
{
    return ToPalette(GetSignaturesRowRect(), screen, scroll);
}

RECT CThmbStudyInfo::GetProgressRowInPalette(bool screen) const
{
    return ToPalette(GetProgressRowRect(), screen, true);
}

RECT CThmbStudyInfo::GetBlockRectInPalette(bool screen) const
{
    return ToPalette(m_rcBlock, screen, true);
}

RECT CThmbStudyInfo::GetGridHeaderRectInPalette(const GridPtr& grid, bool screen) const
{
    std::int32_t cut = 0;
    return ToPalette(GetGridHeaderRect(grid, cut), screen, true);
}

RECT CThmbStudyInfo::GetGridBodyRectInPalette(const GridPtr& grid, bool screen) const
{
    std::int32_t cut = 0;
    return ToPalette(GetGridBodyRect(grid, cut), screen, true);
}

// Block coordinates become palette coordinates by adding the origin, then the scroll offset if
// asked. A header shifted by 50 in a block at origin 100 with offset -150 lands at 0, the view's
// edge. Without a palette only the origin is applied, even when screen is set.
RECT CThmbStudyInfo::ToPalette(RECT rect, bool screen, bool scroll) const
{
    CRect moved = rect;
    moved.OffsetRect(m_origin);
    if (m_palette == nullptr)
        return moved;
    if (scroll)
        moved.OffsetRect(m_palette->GetScrollOffset());
    return screen ? GetPaletteRectOnScreen(moved) : RECT(moved);
}

// Without a live palette window there is nothing to convert by, and the client rectangle comes
// back unchanged.
RECT CThmbStudyInfo::GetPaletteRectOnScreen(const RECT& client) const
{
    if (m_palette == nullptr || ::IsWindow(m_palette->GetSafeHwnd()) == FALSE)
        return client;
    CRect screen = client;
    if ((m_palette->GetExStyle() & WS_EX_LAYOUTRTL) != 0) {
        // A right-to-left window counts its client x from the right edge.
        CRect area;
        m_palette->GetClientRect(&area);
        screen = CRect(area.right - client.right, client.top, area.right - client.left, client.bottom);
    }
    m_palette->ClientToScreen(&screen);
    return screen;
}
