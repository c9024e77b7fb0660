// Owner: the bitmap view's shutter and measurement hooks. Editing the manual display shutter with
// its tracker.
#include "views/CBitmapView.h"

void CBitmapView::OnShutterRectangleButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::OnShutterEllipseButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::OnShutterEditButtonDown(UINT /*flags*/, POINT /*point*/) {}
