/*
 * Keeps the measurement services in one slot that registration, access and the test override all
 * go through.
 */
#include "views/neighbours/Measurements.h"

#include "app/core/ServiceSlot.h"

namespace views {

namespace {

// Constant initialisation makes the slot usable from other static initialisers.
constinit app::ServiceSlot<MeasurementServices, MeasurementStandIn> g_measurementSlot;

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
