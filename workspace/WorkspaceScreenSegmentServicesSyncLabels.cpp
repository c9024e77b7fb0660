// The frames' pane labels of the synchronisation pick modes: the manager's labels on the frames'
// panes, the label colour as the marker kind the pane paints.
#include "workspace/WorkspaceScreenSegmentServices.h"

#include "workspace/CSegmentManager.h"
#include "workspace/WorkspaceServices.h"

#include <memory>
#include <vector>

namespace {

ISegmentPane* SegmentPaneOf(WorkspaceServices& services, CMultipleViewPane* pane)
{
    return pane != nullptr ? services.AsSegmentPane(*pane) : nullptr;
}

std::vector<PaneMarker> ToPaneMarkers(WorkspaceServices& services, const std::vector<SyncPaneLabel>& labels)
{
    std::vector<PaneMarker> markers;
    markers.reserve(labels.size());
    for (const SyncPaneLabel& label : labels) {
        CMultipleViewPane* pane = label.pane != nullptr ? services.AsMultipleViewPane(*label.pane) : nullptr;
        if (pane != nullptr)
            markers.push_back({pane, label.colour, label.text});
    }
    return markers;
}

}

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
