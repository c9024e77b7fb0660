// What the graph window tells its profile. It knows the profile only by its measurement's UID and
// finds the one holding it in the manager each time (the stored object while a working copy of it
// is edited), so a profile deleted or replaced meanwhile is simply not found, and the window then
// does only its own part.
#include "measurements/objects/CMeasurementDensityProfileWnd.h"

#include "measurements/manager/CMeasurementManager.h"
#include "measurements/objects/CMeasurement.h"

#include <memory>

void CMeasurementDensityProfileWnd::NotifyFocusChange()
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return;
    if (const CMeasurementManager::MeasurementPtr measurement = manager->FindProfileOfWindow(m_measurementUID, this))
        manager->NotifyProfileOfWindowFocus(*measurement, this);
}

void CMeasurementDensityProfileWnd::CloseByUser()
{
    // The profile's entry owns this object; taking it back here keeps the profile from deleting
    // a window that is already going. Without an entry the owner deletes the object later.
    std::unique_ptr<CMeasurementDensityProfileWnd> self;
    if (CMeasurementManager* manager = CMeasurementManager::FromState()) {
        if (const CMeasurementManager::MeasurementPtr measurement =
                manager->FindProfileOfWindow(m_measurementUID, this))
            self = manager->NotifyProfileOfWindowClose(*measurement, this);
    }
    DestroyWindow();
    // `self` deletes this object on the way out: nothing of it may be touched after DestroyWindow,
    // and the caller returns without touching it either.
}
