// The frames' pane labels of the synchronisation pick modes: the manager's labels on the frames'
// panes, the label colour as the marker kind the pane paints.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "workspace/segments/CSegmentManager.h"
#include "workspace/panes/PaneMarkers.h"

#include <vector>

// The labels are the same for both link types.
std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetCreateSyncMarkers(CSegmentManager& manager,
                                                                             IFramePane* activePane, IFramePane* pane,
                                                                             int /*kind*/)
{
    return ToPaneMarkers(manager.GetCreateSyncLabels(SegmentPaneOf(activePane), SegmentPaneOf(pane)));
}

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetDeleteSyncMarkers(CSegmentManager& manager, IFramePane* pane)
{
    return ToPaneMarkers(manager.GetDeleteSyncLabels(SegmentPaneOf(pane)));
}
