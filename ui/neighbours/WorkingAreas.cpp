#include "ui/neighbours/WorkingAreas.h"

namespace {

RegisteredWindowClassQuery g_workingAreaFrame;
std::atomic<EmbeddedWaveformLookup> g_embeddedWaveform{nullptr};

}

void RegisterWorkingAreaFrameQuery(WindowClassQuery query)
{
    g_workingAreaFrame.Register(query);
}

bool IsWorkingAreaFrameWnd(CWnd* window)
{
    return g_workingAreaFrame.Ask(window);
}

void RegisterEmbeddedWaveformLookup(EmbeddedWaveformLookup lookup)
{
    g_embeddedWaveform.store(lookup);
}

std::optional<WaveformAttributes> GetEmbeddedWaveformOfView(CWnd* view)
{
    const EmbeddedWaveformLookup lookup = g_embeddedWaveform.load();
    if (lookup == nullptr || view == nullptr) {
        return std::nullopt;
    }
    return lookup(view);
}
