/*
 * Installing, fetching and overriding the registration services all go through one file-local
 * slot, with RegistrationStandIn as its fallback.
 */
#include "frames/neighbours/Registration.h"

#include "app/core/ServiceSlot.h"

namespace {

// constinit: the slot is ready before any dynamic initialiser runs.
constinit app::ServiceSlot<RegistrationServices, RegistrationStandIn> g_registrationSlot;

}

void SetRegistrationServices(std::unique_ptr<RegistrationServices> services)
{
    g_registrationSlot.Set(std::move(services));
}

RegistrationServices& GetRegistrationServices()
{
    return g_registrationSlot.Get();
}

app::ServiceOverride<RegistrationServices> OverrideRegistrationServices(RegistrationServices& services)
{
    return g_registrationSlot.Override(services);
}
