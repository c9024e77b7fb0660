#pragma once
// The host that presents top-level windows and knows the monitors. One host serves the process;
// the headless host (monitors from a list the program or a test sets) serves until another is
// installed.
#include "platform/base/Types.h"
#include "platform/window/WindowPresenter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct MonitorDescription {
    RECT bounds;     // in virtual-screen coordinates; the primary monitor's starts at (0, 0)
    RECT workArea;   // the part of `bounds` that windows may cover
    bool primary = false;
};

// A host's monitors at one moment. Every change of the monitors gives a new generation, so that
// handles of monitors that were removed stop working.
struct MonitorLayout {
    std::uint64_t generation = 0;
    std::vector<MonitorDescription> monitors;   // exactly one primary unless empty
};

// The rectangle that bounds every monitor of the layout (the virtual screen); false, and `span`
// left alone, without monitors.
bool SpanOfMonitors(const MonitorLayout& layout, RECT& span);

// A host is the window manager's presenter: installing it registers it.
class DisplayHost : public WindowPresenter {
public:
    // Any thread; a copy.
    virtual MonitorLayout GetMonitorLayout() const = 0;
    // The work area of the monitor holding most of `window`, or the nearest one.
    bool WorkArea(const RECT& window, RECT& monitor, RECT& workArea) override;
    // The union of the monitors' rectangles.
    bool ScreenBounds(RECT& bounds) override;
};

// A number no generation had before, in this process.
std::uint64_t NewMonitorGeneration();

// Makes `host` the process's host. Installed before the first window is shown.
void InstallDisplayHost(std::shared_ptr<DisplayHost> host);
// The installed host; the first call without one installs a headless host with one monitor.
std::shared_ptr<DisplayHost> GetDisplayHost();

}
