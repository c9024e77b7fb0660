#pragma once
// What the interface library asks of the working-area subsystem: its frame that counts as a dark
// surface under the dark look, and the waveform working area embedded around a view. The stand-in
// answers until workspace/ registers its services: no window is such a frame and no view lies in
// a waveform working area.
#include "app/core/ServiceSlot.h"
#include "ui/neighbours/Waveforms.h"

#include <memory>
#include <optional>

class CWnd;

namespace ui {

class WorkingAreaServices {
public:
    virtual ~WorkingAreaServices() = default;

    // Whether the window object is a `CWorkingAreaFrameWnd`.
    virtual bool IsWorkingAreaFrameWnd(CWnd& window) = 0;
    // The attributes of the current waveform of the embedded waveform working area whose inner
    // area holds the view's pane, or nothing when the view lies in no such area or the area has
    // no current waveform.
    virtual std::optional<WaveformAttributes> GetEmbeddedWaveformOfView(CWnd& view) = 0;
};

class WorkingAreaStandIn : public WorkingAreaServices {
public:
    bool IsWorkingAreaFrameWnd(CWnd&) override { return false; }
    std::optional<WaveformAttributes> GetEmbeddedWaveformOfView(CWnd&) override { return std::nullopt; }
};

// Null returns to the stand-in.
void SetWorkingAreaServices(std::unique_ptr<WorkingAreaServices> services);
WorkingAreaServices& GetWorkingAreaServices();
// A test's answers while the override lives.
app::ServiceOverride<WorkingAreaServices> OverrideWorkingAreaServices(WorkingAreaServices& services);
}

// False for null.
bool IsWorkingAreaFrameWnd(CWnd* window);
// Nothing for null.
std::optional<WaveformAttributes> GetEmbeddedWaveformOfView(CWnd* view);
