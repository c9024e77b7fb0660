// The frames' remove mode and the synchronisation modes by pane, and a synchronised pane's grid.
#include "workspace/WorkspaceScreenSegmentServices.h"

#include "workspace/CSegmentManager.h"
#include "workspace/PaneMarkers.h"
#include "workspace/WorkspaceServices.h"

#include <memory>

namespace {

// The manager's pane for the frames' pane; null until the view folders' bridge is registered or
// when it does not know the pane.
ISegmentPane* ManagerPaneOf(CMultipleViewPane& pane)
{
    const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get();
    return services ? SegmentPaneOf(*services, &pane) : nullptr;
}

}

// A click of the remove mode: the pane stays and asks before a synchronisation is cancelled.
bool WorkspaceScreenSegmentServices::RemoveFromSequence(CSegmentManager& manager, CMultipleViewPane& pane)
{
    ISegmentPane* segmentPane = ManagerPaneOf(pane);
    return segmentPane != nullptr && manager.RemovePaneFromSegment(segmentPane, false, false);
}

// The secondaries follow the new primary at once.
bool WorkspaceScreenSegmentServices::CreateSynchronisation(CSegmentManager& manager, CMultipleViewPane& activePane,
                                                           CMultipleViewPane& pane, int kind)
{
    ISegmentPane* chosen = ManagerPaneOf(activePane);
    ISegmentPane* clicked = ManagerPaneOf(pane);
    if (chosen == nullptr || clicked == nullptr)
        return false;
    return manager.SynchronisePanes(kind, chosen, clicked, true);
}

bool WorkspaceScreenSegmentServices::CanCreateSynchronisation(CSegmentManager& manager, CMultipleViewPane&, int)
{
    return manager.CanSynchronisePanes();
}

bool WorkspaceScreenSegmentServices::CanCancelSynchronisation(CSegmentManager& manager)
{
    return manager.HasSynchronisedSegments();
}

bool WorkspaceScreenSegmentServices::CancelSynchronisation(CSegmentManager& manager, CMultipleViewPane& pane,
                                                           bool forced)
{
    ISegmentPane* segmentPane = ManagerPaneOf(pane);
    return segmentPane != nullptr && manager.RemovePaneFromSynchronisation(segmentPane, forced);
}

bool WorkspaceScreenSegmentServices::SetPaneGrid(CSegmentManager& manager, CMultipleViewPane& pane, int columns,
                                                 int rows)
{
    ISegmentPane* segmentPane = ManagerPaneOf(pane);
    return segmentPane != nullptr && manager.SetPaneGridOfSynchronised(segmentPane, columns, rows);
}
