#include "measurements/manager/ThreadValueRatio.h"

#include "core/events/ThreadLocal.h"
#include "core/events/ThreadStorage.h"
#include "measurements/manager/CMeasurementValueRatio.h"

namespace measurements {

namespace {

// Each thread's slot is destroyed, and its object with it, when the thread storage runs the
// thread's clean-ups as the thread ends.
constinit threadlocal::ThreadLocal<std::unique_ptr<CMeasurementValueRatio>> t_valueRatio;

}

std::unique_ptr<CMeasurementValueRatio>& GetThreadValueRatioSlot()
{
    return t_valueRatio.Get();
}

CMeasurementValueRatio& GetThreadValueRatio()
{
    std::unique_ptr<CMeasurementValueRatio>& slot = GetThreadValueRatioSlot();
    if (!slot)
        slot = std::make_unique<CMeasurementValueRatio>();
    return *slot;
}

CMeasurementValueRatio* FindThreadValueRatio()
{
    std::unique_ptr<CMeasurementValueRatio>* slot = t_valueRatio.GetIfMade();
    return slot != nullptr ? slot->get() : nullptr;
}

void InitMainThreadValueRatio()
{
    // Making the object registers the slot's own clean-up first; the release registered after
    // it runs before it (latest first) as the thread ends, which the main thread does at process
    // exit. The release empties the slot, so the slot's clean-up then destroys nothing again.
    GetThreadValueRatio();
    threadlocal::ThreadStorage::RegisterCleanup([](void*) { ReleaseThreadValueRatio(); }, nullptr);
}

void ReleaseThreadValueRatio()
{
    if (std::unique_ptr<CMeasurementValueRatio>* slot = t_valueRatio.GetIfMade())
        slot->reset();
}

namespace {

[[maybe_unused]] const bool g_mainThreadValueRatio = (InitMainThreadValueRatio(), true);

}
}
