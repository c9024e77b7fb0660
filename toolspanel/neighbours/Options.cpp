/*
 * Keeps the tools panel's options services in one slot: setting, getting and overriding all go
 * through it, and setting hands over ownership of the services.
 */
#include "toolspanel/neighbours/Options.h"

#include "app/core/ServiceSlot.h"

#include <utility>

namespace toolspanel {

namespace {

constinit app::ServiceSlot<OptionsServices, OptionsStandIn> g_optionsSlot;

}

void SetOptionsServices(std::unique_ptr<OptionsServices> services)
{
    g_optionsSlot.Set(std::move(services));
}

OptionsServices& GetOptionsServices()
{
    return g_optionsSlot.Get();
}

app::ServiceOverride<OptionsServices> OverrideOptionsServices(OptionsServices& services)
{
    return g_optionsSlot.Override(services);
}

}
