/*
 * Answers whether a window is a waveform view and whether it looks dark, through the services held
 * in one slot.
 */
#include "ui/neighbours/Waveforms.h"

#include "app/core/ServiceSlot.h"

namespace ui {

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

bool IsWaveformView(CWnd* window)
{
    return window != nullptr && ui::GetWaveformServices().IsWaveformView(*window);
}

bool HasWaveformDarkLook(CWnd* view)
{
    // The order matters: the service expects a waveform view, and the first test keeps null and
    // other windows away from it.
    return IsWaveformView(view) && ui::GetWaveformServices().HasDarkLook(*view);
}
