/*
 * Keeps the one slot for the bars' services and routes setting, reading and overriding through it.
 */
#include "frames/neighbours/BarsPanes.h"

#include "app/core/ServiceSlot.h"

namespace {

// constinit forces constant initialisation, so dynamic initialisers in other source files already
// find the slot constructed.
constinit app::ServiceSlot<BarsPaneServices, BarsPaneStandIn> g_barsPaneSlot;

}

void SetBarsPaneServices(std::unique_ptr<BarsPaneServices> services)
{
    g_barsPaneSlot.Set(std::move(services));
}

BarsPaneServices& GetBarsPaneServices()
{
    return g_barsPaneSlot.Get();
}

app::ServiceOverride<BarsPaneServices> OverrideBarsPaneServices(BarsPaneServices& services)
{
    return g_barsPaneSlot.Override(services);
}
