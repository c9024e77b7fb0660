/*
 * Holds the working-area services in one file-local slot that registration, lookup and overrides
 * all share.
 */
#include "frames/neighbours/WorkingAreas.h"

#include "app/core/ServiceSlot.h"
#include "frames/roles/IFrameView.h"
#include "studies/StudyContainers.h"

namespace {

// Constant initialisation readies the slot before any dynamic initialiser in the program runs.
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

// Null is also the answer for a view outside a waveform area, so callers need no extra case.
utility::intrusive_ptr<IWaveform> WorkingAreaStandIn::GetWaveformOfView(IFrameView&)
{
    return nullptr;
}
