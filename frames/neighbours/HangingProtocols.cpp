/*
 * Routes registration, lookup and test overrides of the hanging-protocol services through one
 * shared slot.
 */
#include "frames/neighbours/HangingProtocols.h"

#include "app/core/ServiceSlot.h"

namespace {

// Constant initialisation makes the slot ready before any dynamic initialiser runs.
constinit app::ServiceSlot<HangingProtocolServices, HangingProtocolStandIn> g_hangingProtocolSlot;

}

void SetHangingProtocolServices(std::unique_ptr<HangingProtocolServices> services)
{
    g_hangingProtocolSlot.Set(std::move(services));
}

HangingProtocolServices& GetHangingProtocolServices()
{
    return g_hangingProtocolSlot.Get();
}

app::ServiceOverride<HangingProtocolServices> OverrideHangingProtocolServices(HangingProtocolServices& services)
{
    return g_hangingProtocolSlot.Override(services);
}
