#include "workspace/panes/PaneMarkers.h"

#include "workspace/services/WorkspaceServices.h"

#include <memory>

ISegmentPane* SegmentPaneOf(IFramePane* pane)
{
    const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get();
    return services && pane != nullptr ? services->AsSegmentPane(*pane) : nullptr;
}

std::vector<PaneMarker> ToPaneMarkers(const std::vector<SyncPaneLabel>& labels)
{
    const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get();
    if (!services)
        return {};
    std::vector<PaneMarker> markers;
    markers.reserve(labels.size());
    for (const SyncPaneLabel& label : labels) {
        IFramePane* pane = label.pane != nullptr ? services->AsFramePane(*label.pane) : nullptr;
        if (pane != nullptr)
            markers.push_back({pane, label.colour, label.text});
    }
    return markers;
}
