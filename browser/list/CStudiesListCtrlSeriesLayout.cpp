#include "browser/list/CStudiesListCtrl.h"

void CStudiesListCtrl::OnSeriesListColumnClick(CListCtrlPlus&, int) {}
void CStudiesListCtrl::SortSeriesRows(int) {}
bool CStudiesListCtrl::StoreSeriesListLayout(const NMHEADERW&)
{
    return false;
}
void CStudiesListCtrl::PropagateSeriesListLayout(HWND) {}
void CStudiesListCtrl::ApplySeriesListLayout(CListCtrlPlus&) {}
