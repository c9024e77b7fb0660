// The end of an in-place label edit.
#include "measurements/manager/CMeasurementManager.h"

#include "measurements/objects/CMeasurement.h"

std::int32_t CMeasurementManager::OnLabelEdited(CBaseView*, const std::wstring&)
{
    return 0;
}
