#include "browser/list/CStudiesListCtrl.h"

#include "browser/list/StudiesListOwner.h"

void CStudiesListCtrl::SetupColumns(const std::int32_t*, const std::int32_t*, bool) {}
std::vector<std::uint8_t> CStudiesListCtrl::GetColumnLayout()
{
    return {};
}
bool CStudiesListCtrl::SetColumnLayout(const std::uint8_t*, std::size_t)
{
    return false;
}
int CStudiesListCtrl::DefaultColumnWidth(int) const
{
    return 0;
}
void CStudiesListCtrl::SetHiddenColumnMask(int) {}
void CStudiesListCtrl::ToggleColumn(int) {}
void CStudiesListCtrl::SyncColumnPositions() {}
void CStudiesListCtrl::ShowHeaderMenu() {}
int CStudiesListCtrl::VisibleToColumn(int) const
{
    return 0;
}
int CStudiesListCtrl::ColumnToVisible(int) const
{
    return 0;
}
void CStudiesListCtrl::OnColumnClick(NMHDR*, LRESULT* result)
{
    *result = 0;
}
void CStudiesListCtrl::OnToggleColumn(UINT id)
{
    ToggleColumn(static_cast<int>(id - kFirstColumnCommand));
}
void CStudiesListCtrl::OnUpdateToggleColumn(CCmdUI*) {}
