// The palette's clicks on block headers and captions, the header and tab strip notifications,
// and the messages its grids send it.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

BOOL CThumbnailPaletteWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return CWnd::OnNotify(wParam, lParam, result);
}

void CThumbnailPaletteWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CThumbnailPaletteWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CThumbnailPaletteWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CThumbnailPaletteWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}

void CThumbnailPaletteWnd::OnMouseLeave() {}

BOOL CThumbnailPaletteWnd::OnEraseBkgnd(HDC)
{
    return TRUE;
}

LRESULT CThumbnailPaletteWnd::OnMenuSelect(WPARAM, LPARAM)
{
    return 0;
}

void CThumbnailPaletteWnd::OnToolTipNeedText(UINT, NMHDR*, LRESULT* result)
{
    *result = 0;
}

LRESULT CThumbnailPaletteWnd::OnGridDoubleClick(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CThumbnailPaletteWnd::OnClearOtherSelections(WPARAM, LPARAM)
{
    return 0;
}
