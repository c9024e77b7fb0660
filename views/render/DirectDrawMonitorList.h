#pragma once
// The displays that DirectDraw draws on, one record per display, kept for the process: filled on
// the first DirectDraw draw and again after every display change, so that a draw finds the
// off-screen surface of the display that holds its window.
//
// DirectDraw is reached at run time through "ddraw.dll". Where that library does not load (it
// never does here: no module registers it) the enumeration fails and the list stays empty, and
// every DirectDraw draw falls back to a GDI memory DC.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"
#include "platform/display/Monitors.h"
#include "platform/mfc/core/CRect.h"

#include <list>
#include <mutex>

// One display: its monitor and rectangle, with the surfaces a draw on it uses. Counted, so that a
// draw that still holds a record finishes with it after the list was cleared.
class DirectDrawMonitor : public counted_base<DirectDrawMonitor> {
public:
    // A record for `monitor` (null: a driver of no single monitor) whose off-screen surface is
    // the monitor's size, limited to `size` when given; null when the record's DirectDraw objects
    // cannot be made, which is always the case in this layer.
    static utility::intrusive_ptr<DirectDrawMonitor> Create(HMONITOR monitor, const RECT* size);

    HMONITOR GetMonitor() const { return m_monitor; }
    // Virtual-screen coordinates.
    const CRect& GetMonitorRect() const { return m_monitorRect; }
    // Whether there is an off-screen surface to draw into.
    bool HasOffscreenSurface() const { return false; }

private:
    DirectDrawMonitor(HMONITOR monitor, const CRect& monitorRect);

    HMONITOR m_monitor;
    CRect m_monitorRect;
};

class DirectDrawMonitorList {
public:
    // The process's list, empty until the first enumeration.
    static DirectDrawMonitorList& Instance();

    // Drops every record and enumerates the display drivers again; false when the enumeration
    // failed (the list is empty then).
    [[nodiscard]] bool Enumerate();
    void Clear();
    // Whether an enumeration has succeeded since the process started.
    bool IsEnumerated();
    // A record of the first display whose rectangle holds all of `screenRect` (which moves to the
    // end of the list, so that displays of equal rectangles are found in turn), sized to the
    // rectangle when such a record can be made; null when no display holds it.
    utility::intrusive_ptr<DirectDrawMonitor> Acquire(const RECT& screenRect);
    std::size_t GetCount();

private:
    DirectDrawMonitorList() = default;

    std::mutex m_lock; // Guards the members below.
    std::list<utility::intrusive_ptr<DirectDrawMonitor>> m_monitors;
    bool m_enumerated = false;
};

// Enumerates the displays again after a display change; false when the enumeration failed.
[[nodiscard]] bool RefreshDirectDrawMonitors();
