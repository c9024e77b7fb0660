#include "workspace/neighbours/Measurements.h"

#include "app/core/ServiceSlot.h"

namespace workspace {

namespace {

// The measurement of a thread that measures nothing: open, with empty sides.
class NoValueRatio : public IValueRatio {
public:
    bool IsClosed() const override { return false; }
    Side GetSide(int) const override { return {}; }
    void SetSide(const std::shared_ptr<IMeasuredRegion>&, ISegmentView*) override {}
};

constinit app::ServiceSlot<MeasurementServices, MeasurementStandIn> g_measurementSlot;

}

IValueRatio& MeasurementStandIn::GetThreadValueRatio()
{
    // The caller gets a reference, so the object must outlive the call; it lasts until its thread
    // ends, so don't keep the reference beyond that or pass it to another thread.
    thread_local NoValueRatio ratio;
    return ratio;
}

void SetMeasurementServices(std::unique_ptr<MeasurementServices> services)
{
    g_measurementSlot.Set(std::move(services));
}

MeasurementServices& GetMeasurementServices()
{
    return g_measurementSlot.Get();
}

app::ServiceOverride<MeasurementServices> OverrideMeasurementServices(MeasurementServices& services)
{
    return g_measurementSlot.Override(services);
}

}
