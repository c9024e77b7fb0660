// Owner: the bitmap view's shutter and measurement hooks. Structure contours under the mouse: the
// tooltip with the structure's name, contour selection and structure editing.
#include "views/CBitmapView.h"

INT_PTR CBitmapView::OnStructureChangedNotification(UINT_PTR first, UINT_PTR /*second*/)
{
    OnStructureChanged(reinterpret_cast<const void*>(first));
    return 1;
}

INT_PTR CBitmapView::OnStructureRemovedNotification(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 1;
}

bool CBitmapView::HitTestStructureContour(POINT /*point*/)
{
    return false;
}
void CBitmapView::OnSelectContourButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::OnSelectContourButtonUp(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::OnStructureChanged(const void* /*structure*/) {}
