#include "frames/neighbours/BarsPanes.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<BarsPaneServices, BarsPaneStandIn> g_barsPaneSlot;

}

void SetBarsPaneServices(std::unique_ptr<BarsPaneServices> services)
{
    g_barsPaneSlot.Set(std::move(services));
}

BarsPaneServices& GetBarsPaneServices()
{
    return g_barsPaneSlot.Get();
}
