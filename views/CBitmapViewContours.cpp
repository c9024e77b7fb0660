// The contour drawing tools of bitmap views: freehand, polygon, live wire, magic wand and the
// region brush, whose outlines become contours of the current structure.
#include "views/CBitmapView.h"

ImageData::Graph* CBitmapView::CreateLiveWireGraph()
{
    return nullptr;
}

void CBitmapView::OnFreehandContourButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::OnPolygonContourClick(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::OnLiveWireClick(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::OnRoiBrushButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::OnMagicWandButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::FinishContour(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::OnMagicWandButtonUp(UINT /*flags*/, POINT /*point*/) {}
