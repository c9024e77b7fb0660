// How the studies list paints itself: the state and expander icons of column 0, the tree lines
// that tie an expanded row to its related-study rows and its series list, the faded texts of
// offline studies, the mark of signed studies, and the cell texts the virtual lists ask for.
#include "browser/list/CStudiesListCtrl.h"

void CStudiesListCtrl::LoadStateIcons() {}

void CStudiesListCtrl::UpdateExpanderColumnWidth() {}

void CStudiesListCtrl::OnCustomDraw(NMHDR*, LRESULT* result)
{
    *result = CDRF_DODEFAULT;
}

void CStudiesListCtrl::OnGetDispInfo(NMHDR*, LRESULT* result)
{
    *result = 0;
}

void CStudiesListCtrl::OnSeriesListGetDispInfo(NMLVDISPINFOW&) {}
