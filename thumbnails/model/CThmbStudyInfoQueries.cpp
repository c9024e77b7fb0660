// What the block shows now, as the palette and the grids ask it: counts, selected items and
// slices, the item or grid under a point and the series of a tab or grid.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "thumbnails/model/CThumbItemInfo.h"
#include "objectmodel/VirtualSlice.h"

std::uint32_t CThmbStudyInfo::CountSelectedItems() const
{
    return 0;
}
std::uint32_t CThmbStudyInfo::CountShownImages() const
{
    return 0;
}
std::optional<SplicedList<odm::VirtualSlice>> CThmbStudyInfo::GetSelectedSlices() const
{
    return std::nullopt;
}
void CThmbStudyInfo::AppendSelectedItems(std::vector<CThumbItemInfo>&) const {}
CThumbItemInfo CThmbStudyInfo::GetItemAtScreenPoint(POINT) const
{
    return {};
}
CThmbStudyInfo::GridPtr CThmbStudyInfo::GetGridAtScreenPoint(POINT) const
{
    return nullptr;
}
CThmbStudyInfo::GridPtr CThmbStudyInfo::FindGridForRecord(const RecordPtr&) const
{
    return nullptr;
}
CThmbStudyInfo::SeriesPtr CThmbStudyInfo::GetCurrentTabSeries() const
{
    return nullptr;
}
CThmbStudyInfo::SeriesPtr CThmbStudyInfo::GetSeriesOfGrid(const GridPtr&) const
{
    return nullptr;
}
void CThmbStudyInfo::Expand()
{
    m_expanded = true;
}
