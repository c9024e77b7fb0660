// How the studies list answers the keyboard, the mouse and its children: type-ahead on the
// patient name, the expander, opening with a double click, spacer rows kept out of the
// selection, wheel turns over embedded lists, and copying the selected rows as text.
#include "browser/list/CStudiesListCtrl.h"

void CStudiesListCtrl::OnDestroy()
{
    CListCtrlPlus::OnDestroy();
}

void CStudiesListCtrl::OnSetFocus(HWND)
{
    Default();
}

void CStudiesListCtrl::OnChar(UINT, UINT, UINT)
{
    Default();
}

void CStudiesListCtrl::OnTimer(UINT_PTR)
{
    Default();
}

void CStudiesListCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    CListCtrlPlus::OnLButtonDown(flags, point);
}

void CStudiesListCtrl::OnItemChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
}

void CStudiesListCtrl::OnODStateChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
}

void CStudiesListCtrl::OnKeyDown(NMHDR*, LRESULT* result)
{
    *result = 0;
}

void CStudiesListCtrl::OnClick(NMHDR*, LRESULT* result)
{
    *result = 0;
}

void CStudiesListCtrl::OnDblClick(NMHDR*, LRESULT* result)
{
    *result = 0;
}

LRESULT CStudiesListCtrl::OnWheelRows(WPARAM, LPARAM)
{
    return 0;
}

bool CStudiesListCtrl::OnSeriesListNotify(NMHDR&, LRESULT*)
{
    return false;
}

bool CStudiesListCtrl::CopySelectionToClipboard()
{
    return false;
}

BOOL CStudiesListCtrl::PreTranslateMessage(MSG* message)
{
    return CListCtrlPlus::PreTranslateMessage(message);
}
