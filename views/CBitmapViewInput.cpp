// Owner: the bitmap view's input. How a bitmap view answers window messages, notifications, the
// mouse, the wheel and the keyboard.
#include "views/CBitmapView.h"

int CBitmapView::OnCreate(CREATESTRUCTW* create)
{
    return CBaseView::OnCreate(create);
}

BOOL CBitmapView::OnMouseWheel(UINT flags, short delta, POINT point)
{
    return CBaseView::OnMouseWheel(flags, delta, point);
}

void CBitmapView::OnSize(UINT type, int cx, int cy)
{
    CBaseView::OnSize(type, cx, cy);
}

void CBitmapView::OnDestroy()
{
    CBaseView::OnDestroy();
}

INT_PTR CBitmapView::OnActionCodeNotification(UINT_PTR first, UINT_PTR second)
{
    OnActionCodeChanged(static_cast<int>(first), static_cast<int>(second));
    return 1;
}

INT_PTR CBitmapView::OnStructureRedrawNotification(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    Invalidate(FALSE);
    return 1;
}

INT_PTR CBitmapView::OnKeyNotification(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 1;
}

INT_PTR CBitmapView::OnCursorRefreshNotification(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 1;
}

void CBitmapView::OnActionCodeChanged(int /*oldCode*/, int /*newCode*/) {}
