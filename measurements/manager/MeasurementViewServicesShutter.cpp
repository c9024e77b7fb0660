#include "measurements/manager/MeasurementViewServices.h"

namespace measurements {

CShutterRectTracker* MeasurementViewServices::CreateShutterTracker(CBaseView&, const RECT&)
{
    return nullptr;
}

void MeasurementViewServices::DestroyShutterTracker(CShutterRectTracker*) {}

bool MeasurementViewServices::TrackShutter(CShutterRectTracker*, CBaseView&, POINT, UINT, bool)
{
    return false;
}

RECT MeasurementViewServices::GetShutterTrackerRect(CShutterRectTracker*)
{
    return RECT{0, 0, 0, 0};
}

void MeasurementViewServices::SetShutterTrackerRect(CShutterRectTracker*, const RECT&) {}

void MeasurementViewServices::DrawShutterTracker(CShutterRectTracker*, CDC&) {}

bool MeasurementViewServices::SetShutterHandleCursor(CShutterRectTracker*, CBaseView&, POINT)
{
    return false;
}

}
