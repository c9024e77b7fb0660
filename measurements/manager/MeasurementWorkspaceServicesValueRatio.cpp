#include "measurements/manager/MeasurementWorkspaceServices.h"

#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"

namespace measurements {

// Stubs: the value-ratio answers helper writes the bodies.
IValueRatio& MeasurementWorkspaceServices::GetThreadValueRatio()
{
    return measurements::GetThreadValueRatio();
}

void MeasurementWorkspaceServices::ShowValueRatioOnView(ISegmentView&) {}

}
