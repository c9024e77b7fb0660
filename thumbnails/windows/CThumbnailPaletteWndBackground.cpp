/*
 * Paints the palette's background: a tab band along one edge, a separator on the band's last pixel
 * row or column, and plain face colour beyond it. PaintBackground gets the band's depth for the
 * given block from TabBandExtent and splits the rectangle there. Both read m_vertical, so they
 * must agree on which axis the depth is measured along.
 */
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/looks/CDrawingManager.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "ui/controls/ColourMix.h"

#include <algorithm>

// The tab strip's real size counts only while it has a window, the annotations filter is off and
// the mode is tabbed or separated. Otherwise, also for a null block, the depth follows the text
// height: 15 gives 20.
int CThumbnailPaletteWnd::TabBandExtent(CThmbStudyInfo* block) const
{
    if (block != nullptr && block->m_tabs.m_hWnd != nullptr && !block->IsAnnotationsFilterOn()) {
        const std::int32_t mode = block->GetSeriesDisplayMode();
        if (mode == CThmbStudyInfo::kTabbedMode || mode == CThmbStudyInfo::kSeparatedMode) {
            CRect strip;
            block->m_tabs.GetClientRect(&strip);
            return m_vertical ? strip.Width() : strip.Height();
        }
    }
    return GetGlobalData().GetTextHeight() + 5;
}

void CThumbnailPaletteWnd::PaintBackground(CDC& dc, const CRect& rect, CThmbStudyInfo* block)
{
    const CGlobalData& global = GetGlobalData();
    if (m_blocks.empty()) {
        dc.FillSolidRect(&rect, global.clrBarFace);
        return;
    }
    const int extent = TabBandExtent(block);
    const COLORREF face = global.clrBarFace;
    const COLORREF line = MixColours(global.clrBarShadow, face, 50);

    // The band runs across the arrangement axis from 0 to `extent`: x in a vertical palette,
    // y in a horizontal one.
    const auto start = [&](const CRect& r) { return m_vertical ? r.left : r.top; };
    // The band starts at 0 even if the rectangle starts later, so the gradient does not shift with
    // the part being repainted. With extent 20 in a vertical palette, a rectangle from x 5 to 100
    // gives a band 0 to 20 and a rest 20 to 100; one ending at 10 leaves the rest empty.
    CRect band = rect;
    CRect beyond = rect;
    if (m_vertical) {
        band.left = 0;
        band.right = extent;
        beyond.left = std::max(rect.left, extent);
    } else {
        band.top = 0;
        band.bottom = extent;
        beyond.top = std::max(rect.top, extent);
    }

    if (start(rect) < extent) {
        auto* office = dynamic_cast<CMFCVisualManagerOffice2003*>(CMFCVisualManager::GetInstance());
        if (office != nullptr) {
            const COLORREF light = MixColours(office->GetPaneLightColor(), face, 30);
            const COLORREF dark = MixColours(office->GetPaneDarkColor(), face, 50);
            CDrawingManager drawing(dc);
            // Vertical bands run from their left (start) colour, horizontal bands from their
            // bottom one: light stays at the palette's edge either way.
            if (m_vertical)
                drawing.FillGradient(band, light, dark, FALSE);
            else
                drawing.FillGradient(band, dark, light, TRUE);
        } else {
            dc.FillSolidRect(&band, face);
        }
        CPen pen(PS_SOLID, 1, line);
        const HPEN previous = dc.SelectObject(&pen);
        if (m_vertical) {
            dc.MoveTo(extent - 1, band.top);
            dc.LineTo(extent - 1, band.bottom);
        } else {
            dc.MoveTo(band.left, extent - 1);
            dc.LineTo(band.right, extent - 1);
        }
        // The old pen goes back before the local one is destroyed, as GDI must not delete a pen
        // still selected into a device context.
        dc.SelectObject(previous);
    } else if (block != nullptr) {
        // The block's rectangle is relative to its origin, so origin and scroll offset are added
        // before it is clipped against the paint rectangle.
        CRect blockRect(block->m_rcBlock);
        blockRect.OffsetRect(block->m_origin.x, block->m_origin.y);
        blockRect.OffsetRect(GetScrollOffset());
        CRect inside;
        if (inside.IntersectRect(&rect, &blockRect))
            dc.FillSolidRect(&inside, face);
    }
    if (!beyond.IsRectEmpty())
        dc.FillSolidRect(&beyond, face);
}
