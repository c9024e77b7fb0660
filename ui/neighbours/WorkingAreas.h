#pragma once
// The working-area subsystem's frame that counts as a dark surface under the dark look, and the
// waveform working area embedded around a view. Until the subsystem registers its answers no
// window is such a frame and no view lies in a waveform working area.
#include "core/events/intrusive_ptr.h"
#include "ui/neighbours/Waveforms.h"
#include "ui/neighbours/WindowClassQuery.h"

#include <optional>

class IWaveform;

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

// The embedded waveform working area around a view window (never null): the area whose inner
// working area holds the view's pane, as a window object, or null when the view lies in none.
using EmbeddedWaveformAreaLookup = CWnd* (*)(CWnd* view);
void RegisterEmbeddedWaveformAreaLookup(EmbeddedWaveformAreaLookup lookup);
// Null for null and while no answer is registered.
[[nodiscard]] CWnd* GetEmbeddedWaveformAreaOfView(CWnd* view);
// The current waveform of that area; null when the view lies in no waveform area or the area
// shows no waveform.
using EmbeddedWaveformObjectLookup = utility::intrusive_ptr<IWaveform> (*)(CWnd* view);
void RegisterEmbeddedWaveformObjectLookup(EmbeddedWaveformObjectLookup lookup);
// Null for null and while no answer is registered.
[[nodiscard]] utility::intrusive_ptr<IWaveform> GetEmbeddedWaveformObjectOfView(CWnd* view);
