/*
 * Passes questions about working-area frames and embedded waveforms to the services held in one
 * slot, after turning null windows away.
 */
#include "ui/neighbours/WorkingAreas.h"

#include "app/core/ServiceSlot.h"

namespace ui {

namespace {

// Being constinit, the slot is initialised before any dynamic initialiser runs, so start-up code
// in other units cannot find it unconstructed.
constinit app::ServiceSlot<WorkingAreaServices, WorkingAreaStandIn> g_workingAreaSlot;

}

void SetWorkingAreaServices(std::unique_ptr<WorkingAreaServices> services)
{
    g_workingAreaSlot.Set(std::move(services));
}

WorkingAreaServices& GetWorkingAreaServices()
{
    return g_workingAreaSlot.Get();
}

app::ServiceOverride<WorkingAreaServices> OverrideWorkingAreaServices(WorkingAreaServices& services)
{
    return g_workingAreaSlot.Override(services);
}

}

bool IsWorkingAreaFrameWnd(CWnd* window)
{
    return window != nullptr && ui::GetWorkingAreaServices().IsWorkingAreaFrameWnd(*window);
}

std::optional<WaveformAttributes> GetEmbeddedWaveformOfView(CWnd* view)
{
    // An empty result has several causes, a null view among them, which the caller cannot tell
    // apart.
    return view != nullptr ? ui::GetWorkingAreaServices().GetEmbeddedWaveformOfView(*view) : std::nullopt;
}
