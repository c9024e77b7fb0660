// The block's layout: where its header rows, tab strip and grids lie, and the placing and hiding
// of its child windows.
#include "thumbnails/model/CThmbStudyInfo.h"

void CThmbStudyInfo::Layout(POINT, std::int32_t) {}
bool CThmbStudyInfo::GridShowsHeader(const GridPtr&) const
{
    return false;
}
void CThmbStudyInfo::PlaceGrid(const GridPtr&, std::int32_t, RECT&, RECT&) {}
bool CThmbStudyInfo::HasReportsRow() const
{
    return false;
}
bool CThmbStudyInfo::HasSignaturesRow() const
{
    return false;
}
bool CThmbStudyInfo::HasProgressRow() const
{
    return false;
}
void CThmbStudyInfo::PlaceChildWindow(CWnd*, const RECT&) {}
void CThmbStudyInfo::HideGrid(const GridPtr&) {}
void CThmbStudyInfo::HideAll() {}
void CThmbStudyInfo::SetExpanded(bool expanded)
{
    m_expanded = expanded;
}
void CThmbStudyInfo::LayoutGridsWhere(const GridPredicate&, const RECT&, std::int32_t) {}
void CThmbStudyInfo::LayoutSeparatedGrids(const RECT&, std::int32_t) {}
void CThmbStudyInfo::LayoutKeyObjectGrids(const RECT&, std::int32_t) {}
void CThmbStudyInfo::LayoutValidSignatureGrids(const RECT&, std::int32_t) {}
void CThmbStudyInfo::LayoutFailedSignatureGrids(const RECT&, std::int32_t) {}
void CThmbStudyInfo::LayoutNotSignedGrids(const RECT&, std::int32_t) {}
