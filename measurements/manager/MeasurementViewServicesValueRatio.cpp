#include "measurements/manager/MeasurementViewServices.h"

#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"

namespace measurements {

// The value ratio's one flag of activity is its collecting: while it gathers its regions a click
// on any view picks one, and Escape drops the tool.
bool MeasurementViewServices::IsValueRatioActive()
{
    return IsValueRatioCollecting();
}

bool MeasurementViewServices::IsValueRatioCollecting()
{
    const CMeasurementValueRatio* ratio = FindThreadValueRatio();
    return ratio != nullptr && ratio->IsCollecting();
}

}
