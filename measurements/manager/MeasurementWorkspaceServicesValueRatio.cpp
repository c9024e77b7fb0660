#include "measurements/manager/MeasurementWorkspaceServices.h"

#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"
#include "views/base/CBaseView.h"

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
    // Every segment view the value ratio can have measured on is a view of the views' classes.
    if (auto* baseView = dynamic_cast<CBaseView*>(&view))
        ratio->ShowOnView(baseView);
}
}
