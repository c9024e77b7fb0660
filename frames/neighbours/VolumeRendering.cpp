/*
 * Registers, hands out and temporarily replaces the volume-rendering services, all through one
 * slot shared by the process.
 */
#include "frames/neighbours/VolumeRendering.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit app::ServiceSlot<VolumeRenderingServices, VolumeRenderingStandIn> g_volumeRenderingSlot;

}

void SetVolumeRenderingServices(std::unique_ptr<VolumeRenderingServices> services)
{
    g_volumeRenderingSlot.Set(std::move(services));
}

VolumeRenderingServices& GetVolumeRenderingServices()
{
    return g_volumeRenderingSlot.Get();
}

// The services are taken by reference, not owned, so they must outlive the returned override.
app::ServiceOverride<VolumeRenderingServices> OverrideVolumeRenderingServices(VolumeRenderingServices& services)
{
    return g_volumeRenderingSlot.Override(services);
}
