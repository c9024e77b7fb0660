// The frames' remove mode and the synchronisation modes by pane, and a synchronised pane's grid.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "workspace/segments/CSegmentManager.h"
#include "workspace/panes/PaneMarkers.h"

// A click of the remove mode: the pane stays and asks before a synchronisation is cancelled.
bool WorkspaceScreenSegmentServices::RemoveFromSequence(CSegmentManager& manager, IFramePane& pane)
{
    ISegmentPane* segmentPane = SegmentPaneOf(&pane);
    return segmentPane != nullptr && manager.RemovePaneFromSegment(segmentPane, false, false);
}

// The secondaries follow the new primary at once.
bool WorkspaceScreenSegmentServices::CreateSynchronisation(CSegmentManager& manager, IFramePane& activePane,
                                                           IFramePane& pane, int kind)
{
    ISegmentPane* chosen = SegmentPaneOf(&activePane);
    ISegmentPane* clicked = SegmentPaneOf(&pane);
    if (chosen == nullptr || clicked == nullptr)
        return false;
    return manager.SynchronisePanes(kind, chosen, clicked, true);
}

bool WorkspaceScreenSegmentServices::CanCreateSynchronisation(CSegmentManager& manager, IFramePane&, int)
{
    return manager.CanSynchronisePanes();
}

bool WorkspaceScreenSegmentServices::CanCancelSynchronisation(CSegmentManager& manager)
{
    return manager.HasSynchronisedSegments();
}

bool WorkspaceScreenSegmentServices::CancelSynchronisation(CSegmentManager& manager, IFramePane& pane, bool forced)
{
    ISegmentPane* segmentPane = SegmentPaneOf(&pane);
    return segmentPane != nullptr && manager.RemovePaneFromSynchronisation(segmentPane, forced);
}

bool WorkspaceScreenSegmentServices::SetPaneGrid(CSegmentManager& manager, IFramePane& pane, int columns, int rows)
{
    ISegmentPane* segmentPane = SegmentPaneOf(&pane);
    return segmentPane != nullptr && manager.SetPaneGridOfSynchronised(segmentPane, columns, rows);
}
