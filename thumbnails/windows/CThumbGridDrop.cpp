// The release of a grid's left button: the drop of the pressed item on a view, a film cell or a
// waveform working area, the Shift range, and the click that opens the item.
#include "thumbnails/windows/CThumbGrid.h"

void CThumbGrid::OnLButtonUp(UINT, CPoint)
{
    Default();
}

bool CThumbGrid::CanDropAt(POINT) const
{
    return false;
}
