// Owner: the bitmap view's shutter and measurement hooks. The label box of a new measurement and
// the measurement and section-line presses of bitmap views.
#include "views/CBitmapView.h"

LRESULT CBitmapView::OnLabelEntered(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

void CBitmapView::OnSectionLineButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::OnMeasurementButtonDown(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::OnMeasurementButtonUp(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::OnSectionLineButtonUp(UINT /*flags*/, POINT /*point*/) {}
void CBitmapView::StartMeasurement(UINT /*flags*/, POINT /*point*/) {}
