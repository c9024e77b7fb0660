// Drawing the measurements of a view, with the records of what each drew for automation.
#include "measurements/manager/CMeasurementManager.h"

#include "measurements/objects/CMeasurement.h"

void CMeasurementManager::DrawMeasurements(CDC&, CBaseView*) {}
