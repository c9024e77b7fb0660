#include "frames/neighbours/Registration.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<RegistrationServices, RegistrationStandIn> g_registrationSlot;

}

void SetRegistrationServices(std::unique_ptr<RegistrationServices> services)
{
    g_registrationSlot.Set(std::move(services));
}

RegistrationServices& GetRegistrationServices()
{
    return g_registrationSlot.Get();
}
