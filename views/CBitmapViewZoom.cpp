// Owner: the bitmap view's zoom and pan. The geometry of what a bitmap view shows: zoom, pan,
// magnification, native-size display, the zoom modes and zooming to a rectangle.
#include "views/CBitmapView.h"

void CBitmapView::ApplyWheelZoom(double zoom)
{
    SetZoom(zoom);
}

void CBitmapView::GetPanLimits(const zolib::Point2*& a, const zolib::Point2*& b)
{
    // The zoom/pan stage keeps no pan bounds of its own: the view has none to lend.
    a = nullptr;
    b = nullptr;
}

void CBitmapView::SetMagnification(double factor)
{
    m_magnification = factor;
}
void CBitmapView::SetPan(double /*x*/, double /*y*/) {}
void CBitmapView::SetZoomAndPan(double /*zoom*/, double /*x*/, double /*y*/) {}
void CBitmapView::ResetZoomPan() {}
