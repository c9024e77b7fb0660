// The cursor the manager gives a view and the label a view edits in place.
#include "measurements/manager/CMeasurementManager.h"

#include "core/geometry/Point2.h"
#include "measurements/objects/CMeasurement.h"

HCURSOR CMeasurementManager::GetCursor(CBaseView*)
{
    return nullptr;
}

bool CMeasurementManager::GetEditableLabel(CBaseView*, zolib::Point2&, std::wstring&, std::int32_t&)
{
    return false;
}
