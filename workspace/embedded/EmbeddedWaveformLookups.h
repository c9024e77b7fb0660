#pragma once
// The interface controls' questions about the waveform working area around a view window: which
// area it is and the waveform it shows. Registered with the working-area services.
class CWaveformWorkingArea;
class CWnd;

// The waveform working area whose inner working area holds the view window's pane, or null.
[[nodiscard]] CWaveformWorkingArea* FindWaveformWorkingAreaOfWindow(CWnd* view);
void RegisterEmbeddedWaveformLookups();
