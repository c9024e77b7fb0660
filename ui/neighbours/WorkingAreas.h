#pragma once
// The working-area subsystem's frame that counts as a dark surface under the dark look, and the
// waveform working area embedded around a view. Until the subsystem registers its answers no
// window is such a frame and no view lies in a waveform working area.
#include "ui/neighbours/Waveforms.h"
#include "ui/neighbours/WindowClassQuery.h"

#include <optional>

void RegisterWorkingAreaFrameQuery(WindowClassQuery query);
// Whether the window object is a `CWorkingAreaFrameWnd`; false for null.
[[nodiscard]] bool IsWorkingAreaFrameWnd(CWnd* window);

// Called with a view window that is never null; answers the attributes of the current waveform
// of the embedded waveform working area whose inner area holds the view's pane, or nothing when
// the view lies in no such area or the area has no current waveform.
using EmbeddedWaveformLookup = std::optional<WaveformAttributes> (*)(CWnd* view);
void RegisterEmbeddedWaveformLookup(EmbeddedWaveformLookup lookup);
// Nothing for null and while no answer is registered.
[[nodiscard]] std::optional<WaveformAttributes> GetEmbeddedWaveformOfView(CWnd* view);
