#include "frames/generic/ReportPanePlacement.h"

#include "platform/mfc/docking/CBasePane.h"
#include "settings/ReportDockingPaneState.h"

namespace frames {

CRect FloatingRectOf(const Settings::ReportDockingPaneState& placement)
{
    return CRect(placement.FloatingLeft, placement.FloatingTop, placement.FloatingLeft + placement.FloatingWidth,
                 placement.FloatingTop + placement.FloatingHeight);
}

DWORD DockingEdgeOf(const Settings::ReportDockingPaneState& placement)
{
    return placement.DockingPosition == 0 ? CBRS_ALIGN_TOP : CBRS_ALIGN_BOTTOM;
}

CRect DockingRectOf(const Settings::ReportDockingPaneState& placement)
{
    return CRect(0, 0, 0, placement.DockingHeight);
}

}
