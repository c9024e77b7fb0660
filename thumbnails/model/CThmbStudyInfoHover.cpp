// The block's part in the palette's hover tracking and selection commands.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

namespace {

// The palette hears when the pointer leaves it, so that the hot parts of its blocks go cold.
void TrackPaletteLeave(const CThumbnailPaletteWnd* palette)
{
    if (palette != nullptr && palette->GetSafeHwnd() != nullptr)
        (void)platform::TrackMouseLeave(palette->GetSafeHwnd());
}

// Stores `on` in the flag; whether the flag was clear and is now set.
bool FlagTurnsOn(bool& flag, bool on)
{
    const bool was = flag;
    flag = on;
    return !was && on;
}

// A header row the pointer just reached: the study lines' tooltips make way for the row's, and
// the palette is told when the pointer leaves.
void HeaderRowTurnedHot(CThmbStudyInfo& block)
{
    if (block.m_hotStudyHeader)
        block.m_toolTip.Hide(CThmbStudyInfo::CToolTipInfo::kHeaderZones);
    TrackPaletteLeave(block.m_palette);
}

}

bool CThmbStudyInfo::HitTestHeader(POINT point, bool wholeBlock, bool gridsArea, bool& overReports,
                                   bool& overSignatures) const
{
    overReports = HasReportsRow() && CRect(GetReportsRowInPalette(false, false)).PtInRect(point);
    overSignatures = HasSignaturesRow() && CRect(GetSignaturesRowInPalette(false, false)).PtInRect(point);
    if ((CRect(GetHeaderBandRect()) + m_origin).PtInRect(point))
        return true;
    if (wholeBlock)
        return (CRect(m_rcBlock) + m_origin).PtInRect(point);
    if (gridsArea) {
        std::int32_t cut = 0;
        return (CRect(GetVisibleGridsArea(cut)) + m_origin).PtInRect(point);
    }
    return false;
}

void CThmbStudyInfo::SetHeaderHot(bool on)
{
    const bool was = m_hotStudyHeader;
    m_hotStudyHeader = on;
    if (was && !on)
        m_toolTip.Hide(CToolTipInfo::kHeaderZones);
    else if (!was && on)
        TrackPaletteLeave(m_palette);
}

void CThmbStudyInfo::SetReportsHot(bool on)
{
    if (FlagTurnsOn(m_hotReportsHeader, on))
        HeaderRowTurnedHot(*this);
}

void CThmbStudyInfo::SetSignaturesHot(bool on)
{
    if (FlagTurnsOn(m_hotSignaturesHeader, on))
        HeaderRowTurnedHot(*this);
}

void CThmbStudyInfo::SetMouseInside(bool on)
{
    const bool was = m_mouseInside;
    m_mouseInside = on;
    if (!was || on)
        return;
    m_toolTip.Hide(CToolTipInfo::kGridStripZones);
    m_tabs.ClearHotTab();
}

void CThmbStudyInfo::ApplySelection(bool invert, bool select, HWND excepted)
{
    if (m_grids.empty())
        return;
    for (const GridPtr& grid : GetShownGrids(ShownGridsFor::Selection)) {
        // No excepted window leaves every grid in, a grid without a window too.
        if (excepted != nullptr && grid->GetSafeHwnd() == excepted)
            continue;
        grid->ApplySelection(invert, select);
    }
}
