#include "ui/neighbours/WorkingAreas.h"

#include "studies/StudyContainers.h"

#include <atomic>

namespace {

RegisteredWindowClassQuery g_workingAreaFrame;
RegisteredWindowLookup<WaveformAttributes> g_embeddedWaveform;
std::atomic<EmbeddedWaveformAreaLookup> g_embeddedWaveformArea{nullptr};
std::atomic<EmbeddedWaveformObjectLookup> g_embeddedWaveformObject{nullptr};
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

void RegisterEmbeddedWaveformAreaLookup(EmbeddedWaveformAreaLookup lookup)
{
    g_embeddedWaveformArea.store(lookup);
}

CWnd* GetEmbeddedWaveformAreaOfView(CWnd* view)
{
    const EmbeddedWaveformAreaLookup lookup = g_embeddedWaveformArea.load();
    return lookup != nullptr && view != nullptr ? lookup(view) : nullptr;
}

void RegisterEmbeddedWaveformObjectLookup(EmbeddedWaveformObjectLookup lookup)
{
    g_embeddedWaveformObject.store(lookup);
}

utility::intrusive_ptr<IWaveform> GetEmbeddedWaveformObjectOfView(CWnd* view)
{
    const EmbeddedWaveformObjectLookup lookup = g_embeddedWaveformObject.load();
    return lookup != nullptr && view != nullptr ? lookup(view) : nullptr;
}
