#include "measurements/manager/ThreadValueRatio.h"

#include "measurements/manager/CMeasurementValueRatio.h"

namespace measurements {

// Stubs: the value-ratio helper writes the bodies.
std::unique_ptr<CMeasurementValueRatio>& GetThreadValueRatioSlot()
{
    thread_local std::unique_ptr<CMeasurementValueRatio> slot;
    return slot;
}

CMeasurementValueRatio& GetThreadValueRatio()
{
    auto& slot = GetThreadValueRatioSlot();
    if (!slot)
        slot = std::make_unique<CMeasurementValueRatio>();
    return *slot;
}

CMeasurementValueRatio* FindThreadValueRatio()
{
    return GetThreadValueRatioSlot().get();
}

void InitMainThreadValueRatio() {}

void ReleaseThreadValueRatio()
{
    GetThreadValueRatioSlot().reset();
}

}
