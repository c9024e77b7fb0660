#include "browser/list/CStudiesListCtrl.h"

BOOL CStudiesListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return CListCtrlPlus::OnNotify(wParam, lParam, result);
}
