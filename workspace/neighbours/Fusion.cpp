/*
 * Routes registration, lookup and test overrides of the fusion services through one process-wide
 * slot.
 */
#include "workspace/neighbours/Fusion.h"

#include "app/core/ServiceSlot.h"

namespace workspace {

namespace {

// Constant initialisation rules out an initialisation-order problem with other files' statics.
constinit app::ServiceSlot<FusionServices, FusionStandIn> g_fusionSlot;

}

void SetFusionServices(std::unique_ptr<FusionServices> services)
{
    g_fusionSlot.Set(std::move(services));
}

FusionServices& GetFusionServices()
{
    return g_fusionSlot.Get();
}

app::ServiceOverride<FusionServices> OverrideFusionServices(FusionServices& services)
{
    return g_fusionSlot.Override(services);
}

}
