/*
 * Connects the frame to the value ratio. Starting and hinting go through the manager, while the
 * completeness check and the clearing look up the calling thread's ratio directly. Frame views are
 * converted to base views on the way in.
 */
#include "measurements/manager/MeasurementManagerFrameServices.h"

#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"
#include "measurements/objects/CMeasurement.h"
#include "views/base/BaseViewCast.h"

bool MeasurementManagerFrameServices::CanStartValueRatio(CMeasurementManager& manager)
{
    return manager.HasValueRatioCandidates();
}

bool MeasurementManagerFrameServices::BeginValueRatio(CMeasurementManager& manager, IFrameView& view,
                                                      CMeasurement* seed)
{
    return manager.StartValueRatio(views::BaseViewOf(&view), seed);
}

void MeasurementManagerFrameServices::ShowValueRatioHint(CMeasurementManager& manager, IFrameView& view,
                                                         CMeasurement* seed)
{
    manager.UpdateValueRatioTip(views::BaseViewOf(&view), seed);
}

// Completeness is asked for the pair of measurement and view, so the same measurement on another
// view is a different region. No ratio on this thread gives false.
bool MeasurementManagerFrameServices::IsValueRatioCompleteFor(CMeasurement& measurement, IFrameView& view)
{
    const CMeasurementValueRatio* ratio = measurements::FindThreadValueRatio();
    return ratio != nullptr &&
           ratio->IsCompleteFor(CMeasurementValueRatio::Region(&measurement, views::BaseViewOf(&view)));
}

void MeasurementManagerFrameServices::ClearValueRatio()
{
    // Without a ratio on this thread there is nothing to stop.
    if (CMeasurementValueRatio* ratio = measurements::FindThreadValueRatio())
        ratio->Stop();
}
