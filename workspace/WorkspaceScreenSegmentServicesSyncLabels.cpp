// The frames' pane labels of the synchronisation pick modes: the manager's labels on the frames'
// panes, the label colour as the marker kind the pane paints.
#include "workspace/WorkspaceScreenSegmentServices.h"

#include "workspace/CSegmentManager.h"
#include "workspace/PaneMarkers.h"
#include "workspace/WorkspaceServices.h"

#include <memory>
#include <vector>

// The labels are the same for both link types.
std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetCreateSyncMarkers(CSegmentManager& manager,
                                                                             CMultipleViewPane* activePane,
                                                                             CMultipleViewPane* pane, int /*kind*/)
{
    const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get();
    if (!services)
        return {};
    return ToPaneMarkers(
        *services, manager.GetCreateSyncLabels(SegmentPaneOf(*services, activePane), SegmentPaneOf(*services, pane)));
}

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetDeleteSyncMarkers(CSegmentManager& manager,
                                                                             CMultipleViewPane* pane)
{
    const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get();
    if (!services)
        return {};
    return ToPaneMarkers(*services, manager.GetDeleteSyncLabels(SegmentPaneOf(*services, pane)));
}
