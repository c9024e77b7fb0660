// Changes to the measurement selected on a view, each made on a working copy that replaces it.
#include "measurements/manager/CMeasurementManager.h"

#include "measurements/objects/CMeasurement.h"

bool CMeasurementManager::ModifySelectedMeasurement(CBaseView*, const MeasurementChange&)
{
    return false;
}

bool CMeasurementManager::ToggleSelectedLock(CBaseView*)
{
    return false;
}

bool CMeasurementManager::ToggleSelectedValueShown(CBaseView*, std::int32_t)
{
    return false;
}

bool CMeasurementManager::SetSelectedColour(CBaseView*, COLORREF)
{
    return false;
}

bool CMeasurementManager::SetSelectedFont(CBaseView*, const LOGFONTW&)
{
    return false;
}

bool CMeasurementManager::SetSelectedLength(double, CBaseView*)
{
    return false;
}
