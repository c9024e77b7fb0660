#include "measurements/manager/MeasurementViewServices.h"

#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"

namespace measurements {

// Stubs: the value-ratio answers helper writes the bodies.
bool MeasurementViewServices::IsValueRatioActive()
{
    return false;
}

bool MeasurementViewServices::IsValueRatioCollecting()
{
    return false;
}

}
