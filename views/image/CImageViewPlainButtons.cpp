// The plain button-up of the image view's modes that end with the press.
#include "views/image/CImageView.h"

void CImageView::OnPlainButtonUp(UINT /*flags*/, POINT /*point*/)
{
    RefreshCursor();
}

void CImageView::OnPlainButtonUpAgain(UINT flags, POINT point)
{
    OnPlainButtonUp(flags, point);
}
