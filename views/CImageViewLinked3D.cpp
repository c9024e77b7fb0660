// Owner: the image view's window handlers. The cropping box of a linked 3D view and moving and
// zooming that view from the image view.
#include "views/CImageView.h"

void CImageView::OnCroppingCubeButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CImageView::OnCroppingCubeButtonUp(UINT /*flags*/, POINT /*point*/) {}
void CImageView::OnLinked3DMoveButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CImageView::OnLinked3DZoomButtonDown(UINT /*flags*/, POINT /*point*/) {}
