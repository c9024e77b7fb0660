#include "measurements/manager/MeasurementWorkspaceServices.h"

#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"
#include "workspace/neighbours/Views.h"

namespace measurements {

IValueRatio& MeasurementWorkspaceServices::GetThreadValueRatio()
{
    return measurements::GetThreadValueRatio();
}

void MeasurementWorkspaceServices::ShowValueRatioOnView(ISegmentView& view)
{
    // A thread that never used the value ratio has no region on the view to release.
    CMeasurementValueRatio* ratio = FindThreadValueRatio();
    if (ratio == nullptr)
        return;
    if (CBaseView* baseView = workspace::GetViewServices().AsBaseView(view))
        ratio->ShowOnView(baseView);
}
}
