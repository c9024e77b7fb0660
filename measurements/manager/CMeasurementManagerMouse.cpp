// Creating and editing measurements with the mouse: the press, the step after it, picking and
// dragging, the hit tests and the hover step of the cursor update.
#include "measurements/manager/CMeasurementManager.h"

#include "measurements/objects/CMeasurement.h"

void CMeasurementManager::OnButtonDown(std::uint32_t& result, POINT, CBaseView*, bool)
{
    result = kButtonNothingDone;
}

void CMeasurementManager::OnMouseMove(POINT, CBaseView*) {}

bool CMeasurementManager::PickOrDrag(POINT, CBaseView*, bool& changed)
{
    changed = false;
    return false;
}

bool CMeasurementManager::HitTestAll(POINT, CBaseView*, bool& changed)
{
    changed = false;
    return false;
}

void CMeasurementManager::BeginDensityArea(POINT, CBaseView*) {}

bool CMeasurementManager::MergeDrawnArea(CMeasurement&, CBaseView*, bool)
{
    return false;
}

CMeasurementManager::MeasurementPtr CMeasurementManager::HoverAll(POINT, CBaseView*)
{
    return nullptr;
}

CMeasurementManager::MeasurementPtr CMeasurementManager::CreateMeasurementOfType(std::int32_t,
                                                                                 utility::intrusive_ptr<Study_C>)
{
    return nullptr;
}
