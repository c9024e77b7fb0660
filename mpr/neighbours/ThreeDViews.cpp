/*
 * Hands calls that set, get or override the 3D view services to a single file-local slot.
 */
#include "mpr/neighbours/ThreeDViews.h"

#include "app/core/ServiceSlot.h"

#include <memory>
#include <utility>

namespace mpr {

namespace {

// Constant initialisation leaves no start-up order to respect between this slot and other files.
constinit app::ServiceSlot<ThreeDViewServices, ThreeDViewStandIn> g_threeDViewSlot;

}

void SetThreeDViewServices(std::unique_ptr<ThreeDViewServices> services)
{
    g_threeDViewSlot.Set(std::move(services));
}

ThreeDViewServices& GetThreeDViewServices()
{
    return g_threeDViewSlot.Get();
}

app::ServiceOverride<ThreeDViewServices> OverrideThreeDViewServices(ThreeDViewServices& services)
{
    return g_threeDViewSlot.Override(services);
}

}
