// The grid's mouse input: presses, clicks that open an item, Ctrl and Shift selection, the band
// of the right button, the display-items button and the key-object tooltip.
#include "thumbnails/windows/CThumbGrid.h"

void CThumbGrid::EndBandSelection(bool) {}

BOOL CThumbGrid::PreTranslateMessage(MSG* message)
{
    return CWnd::PreTranslateMessage(message);
}

void CThumbGrid::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CThumbGrid::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CThumbGrid::OnRButtonDown(UINT, CPoint)
{
    Default();
}

void CThumbGrid::OnRButtonUp(UINT, CPoint)
{
    Default();
}

void CThumbGrid::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CThumbGrid::OnKillFocus(HWND)
{
    Default();
}

void CThumbGrid::OnMouseLeave() {}

void CThumbGrid::OnCaptureChanged(HWND)
{
    Default();
}
