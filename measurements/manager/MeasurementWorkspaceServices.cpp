/*
 * Looks up the manager anew on every call and passes the request on to it; no state is kept here.
 */
#include "measurements/manager/MeasurementWorkspaceServices.h"

#include "measurements/manager/CMeasurementManager.h"
#include "workspace/neighbours/Views.h"

namespace measurements {

void MeasurementWorkspaceServices::EndCurrentMeasurement(ISegmentView* view)
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    if (manager == nullptr)
        return;
    // Null is passed on as null, whereas a view that AsBaseView cannot turn into a CBaseView ends
    // nothing.
    if (view == nullptr) {
        manager->EndCurrentMeasurement(nullptr, false);
        return;
    }
    if (CBaseView* baseView = workspace::GetViewServices().AsBaseView(*view))
        manager->EndCurrentMeasurement(baseView, false);
}

void MeasurementWorkspaceServices::ReleaseWorkingArea(CWorkingAreaWnd& area)
{
    if (CMeasurementManager* manager = CMeasurementManager::FromState())
        manager->RedrawOnWorkingArea(area);
}

}
