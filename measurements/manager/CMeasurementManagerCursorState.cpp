// The cursor update of a view: the edit's measurement at the cursor and the measurement under it.
#include "measurements/manager/CMeasurementManager.h"

#include "measurements/objects/CMeasurement.h"

void CMeasurementManager::UpdateCursorState(CBaseView*, bool) {}

std::int32_t CMeasurementManager::UpdateCursorOnImageView(CBaseView*)
{
    return 0x10;
}
