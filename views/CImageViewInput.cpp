// Owner: the image view's mouse interaction. What the image view adds to the bitmap view's mouse
// handling: the dispatch by action code, the moves, the cursors and the wheel.
#include "views/CImageView.h"

BOOL CImageView::OnMouseWheel(UINT flags, short delta, POINT point)
{
    return CBitmapView::OnMouseWheel(flags, delta, point);
}
