#include "browser/list/CStudiesListCtrl.h"

std::vector<CStudiesListCtrl::ColumnTableEntry> CStudiesListCtrl::GetColumnTable() const
{
    return {};
}
std::wstring CStudiesListCtrl::GetCellText(int, int) const
{
    return {};
}
void CStudiesListCtrl::GetColumnPositions(std::vector<int>&, std::vector<std::pair<int, int>>&) {}
std::wstring CStudiesListCtrl::GetReadingStateText(const std::string&) const
{
    return {};
}
