/*
 * Registers and hands out the options services through one file-local slot.
 */
#include "frames/neighbours/Options.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<OptionsServices, OptionsStandIn> g_optionsSlot;

}

void SetOptionsServices(std::unique_ptr<OptionsServices> services)
{
    // Ownership moves into the slot.
    g_optionsSlot.Set(std::move(services));
}

OptionsServices& GetOptionsServices()
{
    return g_optionsSlot.Get();
}
