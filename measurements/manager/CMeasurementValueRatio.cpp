#include "measurements/manager/CMeasurementValueRatio.h"

#include "measurements/objects/CMeasurement.h"
#include "views/base/CBaseView.h"

#include <utility>

// Stubs: the value-ratio helper writes the bodies.
CMeasurementValueRatio::Region::Region(utility::intrusive_ptr<CMeasurement> measurement, CBaseView* view)
    : measurement(std::move(measurement)), view(view)
{
}

bool CMeasurementValueRatio::Region::IsSameAs(const Region& other) const
{
    return measurement == other.measurement && view == other.view;
}

CMeasurementValueRatio::CMeasurementValueRatio() = default;

CMeasurementValueRatio::~CMeasurementValueRatio() = default;

bool CMeasurementValueRatio::AcceptsMeasurement(const CMeasurement&) const
{
    return false;
}

void CMeasurementValueRatio::AddRegion(const Region&) {}

void CMeasurementValueRatio::CloseWindow() {}

void CMeasurementValueRatio::ComputeRegion(Region&) {}

std::wstring CMeasurementValueRatio::GetPrompt(const CMeasurement*) const
{
    return {};
}

int CMeasurementValueRatio::IsRegion(const Region&) const
{
    return 0;
}

bool CMeasurementValueRatio::IsCompleteFor(const Region&) const
{
    return false;
}

void CMeasurementValueRatio::OnPixelValuesChanged(const utility::intrusive_ptr<CMeasurement>&, CBaseView*) {}

void CMeasurementValueRatio::OnRegionRemoved(const CMeasurement&) {}

void CMeasurementValueRatio::OpenWindow(CBaseView*, POINT) {}

void CMeasurementValueRatio::RebindRegion(const CMeasurement&, CBaseView*) {}

void CMeasurementValueRatio::RefreshWindow() {}

void CMeasurementValueRatio::ReleaseView(CBaseView*) {}

void CMeasurementValueRatio::ShowOnView(CBaseView*) {}

void CMeasurementValueRatio::ReplaceRegionMeasurement(const CMeasurement&, CMeasurement&) {}

void CMeasurementValueRatio::ResetIncomplete() {}

void CMeasurementValueRatio::Restart() {}

void CMeasurementValueRatio::Stop() {}

bool CMeasurementValueRatio::IsClosed() const
{
    return true;
}

IValueRatio::Side CMeasurementValueRatio::GetSide(int) const
{
    return {};
}

void CMeasurementValueRatio::SetSide(const std::shared_ptr<IMeasuredRegion>&, ISegmentView*) {}

void CMeasurementValueRatio::Subscribe(Region&) {}

void CMeasurementValueRatio::Unsubscribe(Region&) {}

void CMeasurementValueRatio::Empty(Region&) {}
