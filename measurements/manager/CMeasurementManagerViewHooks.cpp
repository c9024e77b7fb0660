// What the manager does when a view shows another frame, image or plane, hands its edit to
// another view, or when a working area, the links or the cursor change.
#include "measurements/manager/CMeasurementManager.h"

#include "core/geometry/Plane.h"
#include "measurements/objects/CMeasurement.h"
#include "objectmodel/Image.h"

void CMeasurementManager::ReplaceActiveView(CBaseView* old, CBaseView* replacement)
{
    MoveEditToView(old, replacement);
}

void CMeasurementManager::OnViewFrameChanged(CBaseView*, std::int32_t) {}
void CMeasurementManager::OnViewImageChanged(CBaseView*, const utility::intrusive_ptr<odm::Image>&) {}
void CMeasurementManager::OnSectionPlaneChanged(CBaseView*, const zolib::Plane&) {}
void CMeasurementManager::MoveEditToView(CBaseView*, CBaseView*) {}
void CMeasurementManager::RedrawOnWorkingArea(CWorkingAreaWnd&) {}
void CMeasurementManager::RelinkMeasurements() {}
void CMeasurementManager::RelinkMeasurement(CMeasurement&) {}
