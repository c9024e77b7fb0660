#include "measurements/manager/MeasurementManagerFrameServices.h"

#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"

// Stubs: the value-ratio answers helper writes the bodies.
bool MeasurementManagerFrameServices::CanStartValueRatio(CMeasurementManager&)
{
    return false;
}

bool MeasurementManagerFrameServices::BeginValueRatio(CMeasurementManager&, IFrameView&, CMeasurement*)
{
    return false;
}

void MeasurementManagerFrameServices::ShowValueRatioHint(CMeasurementManager&, IFrameView&, CMeasurement*) {}

bool MeasurementManagerFrameServices::IsValueRatioCompleteFor(CMeasurement&, IFrameView&)
{
    return false;
}

void MeasurementManagerFrameServices::ClearValueRatio() {}
