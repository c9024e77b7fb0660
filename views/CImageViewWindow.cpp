// Owner: the image view's window handlers. The image view's own creation, destruction, showing
// and sizing, with its HTML tooltip.
#include "views/CImageView.h"

int CImageView::OnCreate(CREATESTRUCTW* create)
{
    return CBitmapView::OnCreate(create);
}

void CImageView::OnDestroy()
{
    CBitmapView::OnDestroy();
}

void CImageView::OnShowWindow(BOOL /*show*/, UINT /*status*/) {}

void CImageView::OnSize(UINT type, int cx, int cy)
{
    CBitmapView::OnSize(type, cx, cy);
}

void CImageView::OnLButtonDblClk(UINT flags, POINT point)
{
    CBaseView::OnLButtonDblClk(flags, point);
}

BOOL CImageView::PreTranslateMessage(MSG* message)
{
    return CBitmapView::PreTranslateMessage(message);
}
