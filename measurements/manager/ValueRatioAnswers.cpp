/*
 * Answers the measurements' questions by passing each on to the calling thread's value ratio or to
 * the measurement manager. Calls that need a ratio to work on, such as Restart and AddRegion, make
 * it on first use; the ones that look it up with FindThreadValueRatio take its absence as a no or
 * as nothing to do. Because the ratio belongs to one thread, regions added on one thread are not
 * seen from another.
 */
#include "measurements/manager/ValueRatioAnswers.h"

#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"
#include "measurements/objects/CMeasurement.h"

namespace measurements {

// The operations that only let go of what the ratio holds ask for the thread's object without
// making it: a thread that never used the value ratio holds nothing to let go of.

std::wstring ValueRatioAnswers::FormatValueRatioText()
{
    CMeasurementManager* manager = CMeasurementManager::FromState();
    return manager != nullptr ? manager->FormatValueRatioText() : std::wstring();
}

bool ValueRatioAnswers::IsRegion(const CMeasurement& measurement, CBaseView* view, std::int32_t region)
{
    // Asked for every label box on every paint: the regions are compared in place.
    const CMeasurementValueRatio* ratio = FindThreadValueRatio();
    if (ratio == nullptr)
        return false;
    // Only 0 selects region A; any other number, not just 1, selects region B.
    const CMeasurementValueRatio::Region& held = region == 0 ? ratio->GetRegionA() : ratio->GetRegionB();
    // Both must match: the same measurement object, compared by address, and the same view. A
    // measurement shown on two views is thus this region only on the view held with it.
    return held.measurement.get() == &measurement && held.view == view;
}

void ValueRatioAnswers::Restart()
{
    GetThreadValueRatio().Restart();
}

void ValueRatioAnswers::ResetIncomplete()
{
    if (CMeasurementValueRatio* ratio = FindThreadValueRatio())
        ratio->ResetIncomplete();
}

void ValueRatioAnswers::OnRegionRemoved(CMeasurement& measurement)
{
    if (CMeasurementValueRatio* ratio = FindThreadValueRatio())
        ratio->OnRegionRemoved(measurement);
}

bool ValueRatioAnswers::HasValueRatioCandidates(CMeasurementManager& manager)
{
    return manager.HasValueRatioCandidates();
}

bool ValueRatioAnswers::IsCollecting()
{
    const CMeasurementValueRatio* ratio = FindThreadValueRatio();
    return ratio != nullptr && ratio->IsCollecting();
}

bool ValueRatioAnswers::AcceptsMeasurement(const CMeasurement& measurement)
{
    // Unlike the other questions here, this one makes the ratio when the thread has none, since
    // the object itself decides what it accepts.
    return GetThreadValueRatio().AcceptsMeasurement(measurement);
}

bool ValueRatioAnswers::AreBothRegionsComplete()
{
    const CMeasurementValueRatio* ratio = FindThreadValueRatio();
    return ratio != nullptr && ratio->GetRegionA().IsComplete() && ratio->GetRegionB().IsComplete();
}

void ValueRatioAnswers::AddRegion(CMeasurement& measurement, CBaseView* view)
{
    GetThreadValueRatio().AddRegion(CMeasurementValueRatio::Region(&measurement, view));
}

void ValueRatioAnswers::ReplaceRegionMeasurement(const CMeasurement& old, CMeasurement& replacement)
{
    if (CMeasurementValueRatio* ratio = FindThreadValueRatio())
        ratio->ReplaceRegionMeasurement(old, replacement);
}

void ValueRatioAnswers::UpdateValueRatioTip(CBaseView* view, CMeasurement* selected)
{
    if (CMeasurementManager* manager = CMeasurementManager::FromState())
        manager->UpdateValueRatioTip(view, selected);
}

void ValueRatioAnswers::HideValueRatioTip(CBaseView* view)
{
    if (CMeasurementManager* manager = CMeasurementManager::FromState())
        manager->HideValueRatioTip(view);
}
}
