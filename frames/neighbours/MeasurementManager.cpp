#include "frames/neighbours/MeasurementManager.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<MeasurementManagerServices, MeasurementManagerStandIn> g_measurementManagerSlot;

}

void SetMeasurementManagerServices(std::unique_ptr<MeasurementManagerServices> services)
{
    g_measurementManagerSlot.Set(std::move(services));
}

MeasurementManagerServices& GetMeasurementManagerServices()
{
    return g_measurementManagerSlot.Get();
}
