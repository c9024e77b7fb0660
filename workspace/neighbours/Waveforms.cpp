/*
 * Forwards registering, fetching and overriding the waveform services to one slot shared by the
 * whole program, ready before any dynamic initialiser runs.
 */
#include "workspace/neighbours/Waveforms.h"

#include "app/core/ServiceSlot.h"

namespace workspace {

namespace {

constinit app::ServiceSlot<WaveformServices, WaveformStandIn> g_waveformSlot;

}

void SetWaveformServices(std::unique_ptr<WaveformServices> services)
{
    g_waveformSlot.Set(std::move(services));
}

WaveformServices& GetWaveformServices()
{
    return g_waveformSlot.Get();
}

app::ServiceOverride<WaveformServices> OverrideWaveformServices(WaveformServices& services)
{
    return g_waveformSlot.Override(services);
}

}
