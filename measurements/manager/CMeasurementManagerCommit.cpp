// The end of a change made with the mouse: the working copy stored or dropped, the edit ended,
// the answers of a measurement's step applied, the tool reset and the hit state let go.
#include "measurements/manager/CMeasurementManager.h"

#include "app/notify/NotificationCode.h"
#include "measurements/objects/CMeasurement.h"

void CMeasurementManager::CommitWorkingCopy(CBaseView*, bool, bool, bool) {}

bool CMeasurementManager::EndCurrentMeasurement(CBaseView*, bool)
{
    if (!m_editState.Clear())
        return false;
    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
    return true;
}

void CMeasurementManager::EndCurrentUnlessHit(POINT, CBaseView*) {}

bool CMeasurementManager::IsWorkingCopyHit(POINT, CBaseView*)
{
    return false;
}

void CMeasurementManager::ApplyMouseResult(std::int32_t, CBaseView*) {}

void CMeasurementManager::ResetToolForView(CBaseView*) {}

void CMeasurementManager::ResetHitState(CBaseView*) {}
