#pragma once
// Where the remembered placement of a frame's report edit panes puts a pane: floating at its
// rectangle, or docked at its edge with its height.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"

namespace Settings {
struct ReportDockingPaneState;
}

namespace frames {

CRect FloatingRectOf(const Settings::ReportDockingPaneState& placement);
// The frame's top edge for docking position 0, its bottom edge for any other.
DWORD DockingEdgeOf(const Settings::ReportDockingPaneState& placement);
// The rectangle a docked pane is made and docked with: only its height counts.
CRect DockingRectOf(const Settings::ReportDockingPaneState& placement);
}
