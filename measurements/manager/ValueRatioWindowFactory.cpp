/*
 * Holds the program's one slot for the window factory: setting hands ownership to the slot, while
 * an override takes a reference, so that factory stays the caller's.
 */
#include "measurements/manager/ValueRatioWindowFactory.h"

namespace measurements {

namespace {

constinit app::ServiceSlot<ValueRatioWindowFactory, NoValueRatioWindow> g_factorySlot;

}

void SetValueRatioWindowFactory(std::unique_ptr<ValueRatioWindowFactory> factory)
{
    g_factorySlot.Set(std::move(factory));
}

ValueRatioWindowFactory& GetValueRatioWindowFactory()
{
    return g_factorySlot.Get();
}

app::ServiceOverride<ValueRatioWindowFactory> OverrideValueRatioWindowFactory(ValueRatioWindowFactory& factory)
{
    return g_factorySlot.Override(factory);
}

}
