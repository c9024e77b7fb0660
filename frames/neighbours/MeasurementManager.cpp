/*
 * Routes registration, lookup and test overrides of the measurement services through a single slot
 * shared by the whole program.
 */
#include "frames/neighbours/MeasurementManager.h"

#include "app/core/ServiceSlot.h"

namespace {

// constinit has the slot constant-initialized, so it is ready before dynamic initializers in other
// source files run.
constinit app::ServiceSlot<MeasurementManagerServices, MeasurementManagerStandIn> g_measurementManagerSlot;

}

void SetMeasurementManagerServices(std::unique_ptr<MeasurementManagerServices> services)
{
    g_measurementManagerSlot.Set(std::move(services));
}

MeasurementManagerServices& GetMeasurementManagerServices()
{
    return g_measurementManagerSlot.Get();
}

app::ServiceOverride<MeasurementManagerServices> OverrideMeasurementManagerServices(
    MeasurementManagerServices& services)
{
    return g_measurementManagerSlot.Override(services);
}
