#include "measurements/manager/MeasurementManagerFrameServices.h"

CWnd* MeasurementManagerFrameServices::CreateMeasurementsList(CGenericFrameWnd&, UINT)
{
    return nullptr;
}

void MeasurementManagerFrameServices::DestroyMeasurementsList(CWnd*) {}
