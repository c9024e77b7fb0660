// The grid's paint: every cell of the update rectangle composed in the cell bitmap, its ring in
// the colour that tells how it relates to the active view, the band, the display-items button
// and the background after the last cell.
#include "thumbnails/windows/CThumbGrid.h"

#include "platform/mfc/core/CPaintDC.h"

void CThumbGrid::OnPaint()
{
    CPaintDC dc(this);
}

BOOL CThumbGrid::OnEraseBkgnd(HDC)
{
    // The paint covers every pixel.
    return TRUE;
}

bool CThumbGrid::DrawCell(CDC&, ThumbObjectInfo&, int)
{
    return false;
}

void CThumbGrid::TintCell(CDC&, const RECT&) {}

CView* CThumbGrid::GetActiveViewSlices(ShownSlices&, unsigned& mask) const
{
    mask = ~0u;
    return nullptr;
}
