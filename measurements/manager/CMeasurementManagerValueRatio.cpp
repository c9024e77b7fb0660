// The manager's value-ratio operations, each on the calling thread's value ratio.
#include "measurements/manager/CMeasurementManager.h"

#include "measurements/manager/CMeasurementValueRatio.h"
#include "measurements/manager/ThreadValueRatio.h"
#include "measurements/objects/CMeasurement.h"
#include "views/base/CBaseView.h"

// Stubs: the value-ratio answers helper writes the bodies.
bool CMeasurementManager::StartValueRatio(CBaseView*, CMeasurement*)
{
    return false;
}

void CMeasurementManager::RebindValueRatioRegion(const CMeasurement&, CBaseView*) {}

bool CMeasurementManager::HasValueRatioCandidates()
{
    return false;
}

std::wstring CMeasurementManager::FormatValueRatioText()
{
    return {};
}

void CMeasurementManager::UpdateValueRatioTip(CBaseView*, CMeasurement*) {}

void CMeasurementManager::HideValueRatioTip(CBaseView*) {}
