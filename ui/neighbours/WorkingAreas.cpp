#include "ui/neighbours/WorkingAreas.h"

namespace {

RegisteredWindowClassQuery g_workingAreaFrame;
RegisteredWindowLookup<WaveformAttributes> g_embeddedWaveform;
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
    g_embeddedWaveform.Register(lookup);
}

std::optional<WaveformAttributes> GetEmbeddedWaveformOfView(CWnd* view)
{
    return g_embeddedWaveform.Ask(view);
}
