// Owner: the bitmap view's window/level. The cut-line plane of bitmap views: the plane of the
// active view that this view shows as a reference line.
#include "views/CBitmapView.h"

INT_PTR CBitmapView::OnActiveViewNotification(UINT_PTR first, UINT_PTR second)
{
    OnLoadPriorityNotification(first, second);
    return 1;
}

INT_PTR CBitmapView::OnCorrelationsNotification(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 1;
}

INT_PTR CBitmapView::OnCutLineSourcesNotification(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    OnCutLineSourcesChanged();
    return 1;
}

void CBitmapView::OnCutLineSourcesChanged() {}
