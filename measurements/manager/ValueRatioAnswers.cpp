#include "measurements/manager/ValueRatioAnswers.h"

#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"

namespace measurements {

// Stubs: the value-ratio answers helper writes the bodies.
std::wstring ValueRatioAnswers::FormatValueRatioText()
{
    return {};
}

bool ValueRatioAnswers::IsRegion(const CMeasurement&, CBaseView*, std::int32_t)
{
    return false;
}

void ValueRatioAnswers::Restart() {}

void ValueRatioAnswers::ResetIncomplete() {}

void ValueRatioAnswers::OnRegionRemoved(CMeasurement&) {}

bool ValueRatioAnswers::HasValueRatioCandidates(CMeasurementManager&)
{
    return false;
}

bool ValueRatioAnswers::IsCollecting()
{
    return false;
}

bool ValueRatioAnswers::AcceptsMeasurement(const CMeasurement&)
{
    return true;
}

bool ValueRatioAnswers::AreBothRegionsComplete()
{
    return false;
}

void ValueRatioAnswers::AddRegion(CMeasurement&, CBaseView*) {}

void ValueRatioAnswers::ReplaceRegionMeasurement(const CMeasurement&, CMeasurement&) {}

void ValueRatioAnswers::UpdateValueRatioTip(CBaseView*, CMeasurement*) {}

void ValueRatioAnswers::HideValueRatioTip(CBaseView*) {}

}
