// The per-measurement steps of the lock commands.
#include "measurements/manager/CMeasurementManager.h"

#include "measurements/objects/CMeasurement.h"

bool CMeasurementManager::ToggleLock(CMeasurement& measurement)
{
    if (measurement.IsLocked())
        measurement.Unlock();
    else
        measurement.Lock();
    return true;
}

// Null answers both an unlocked measurement and a clone that yields nothing. The source stays
// locked, because only the copy is unlocked.
CMeasurementManager::MeasurementPtr CMeasurementManager::MakeUnlockedCopy(const CMeasurement& measurement)
{
    if (!measurement.IsLocked())
        return nullptr;
    MeasurementPtr copy;
    measurement.Clone(copy);
    if (copy)
        copy->Unlock();
    return copy;
}
