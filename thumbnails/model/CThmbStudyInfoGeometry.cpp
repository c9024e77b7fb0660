// The geometry the block's painting, hit tests and tooltips share: the header that stays in view
// while the palette scrolls, the clipping of the grids area and the rectangles of each grid.
#include "thumbnails/model/CThmbStudyInfo.h"

POINT CThmbStudyInfo::GetHeaderShift() const
{
    return {};
}
RECT CThmbStudyInfo::GetHeaderBandRect() const
{
    return m_rcHeaderBand;
}
RECT CThmbStudyInfo::GetStudyHeaderRect() const
{
    return m_rcStudyHeader;
}
RECT CThmbStudyInfo::GetReportsRowRect() const
{
    return m_rcReportsHeader;
}
RECT CThmbStudyInfo::GetSignaturesRowRect() const
{
    return m_rcSignaturesHeader;
}
RECT CThmbStudyInfo::GetProgressRowRect() const
{
    return m_rcProgress;
}
RECT CThmbStudyInfo::ClipToView(const RECT& rect, std::int32_t& cut) const
{
    cut = 0;
    return rect;
}
RECT CThmbStudyInfo::GetVisibleGridsArea(std::int32_t& cut) const
{
    return ClipToView(m_rcGrids, cut);
}
RECT CThmbStudyInfo::GetVisibleTabStrip(std::int32_t& cut) const
{
    return ClipToView(m_rcTabs, cut);
}
RECT CThmbStudyInfo::ClipToGridsArea(const RECT& rect, std::int32_t& cut) const
{
    cut = 0;
    return rect;
}
RECT CThmbStudyInfo::GetGridHeaderRect(const GridPtr&, std::int32_t& cut) const
{
    cut = 0;
    return {};
}
RECT CThmbStudyInfo::GetGridBodyRect(const GridPtr&, std::int32_t& cut) const
{
    cut = 0;
    return {};
}
RECT CThmbStudyInfo::GetGridLabelRect(const GridPtr&, std::int32_t& cut) const
{
    cut = 0;
    return {};
}
RECT CThmbStudyInfo::GetTabStripRect()
{
    return {};
}
RECT CThmbStudyInfo::GetHeaderRectInPalette(bool, bool) const
{
    return {};
}
RECT CThmbStudyInfo::GetReportsRowInPalette(bool, bool) const
{
    return {};
}
RECT CThmbStudyInfo::GetSignaturesRowInPalette(bool, bool) const
{
    return {};
}
RECT CThmbStudyInfo::GetProgressRowInPalette(bool) const
{
    return {};
}
RECT CThmbStudyInfo::GetBlockRectInPalette(bool) const
{
    return {};
}
RECT CThmbStudyInfo::GetGridHeaderRectInPalette(const GridPtr&, bool) const
{
    return {};
}
RECT CThmbStudyInfo::GetGridBodyRectInPalette(const GridPtr&, bool) const
{
    return {};
}
