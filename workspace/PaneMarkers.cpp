/*
 * Translates between the frames' panes and the manager's through the services bridge, which both
 * functions need as a live reference.
 */
#include "workspace/PaneMarkers.h"

#include "workspace/WorkspaceServices.h"

ISegmentPane* SegmentPaneOf(WorkspaceServices& services, CMultipleViewPane* pane)
{
    return pane != nullptr ? services.AsSegmentPane(*pane) : nullptr;
}

std::vector<PaneMarker> ToPaneMarkers(WorkspaceServices& services, const std::vector<SyncPaneLabel>& labels)
{
    std::vector<PaneMarker> markers;
    markers.reserve(labels.size());
    // Markers keep the order of the labels. A label with a null pane is skipped before the bridge
    // is asked, so three labels with one such pane give at most two markers.
    for (const SyncPaneLabel& label : labels) {
        CMultipleViewPane* pane = label.pane != nullptr ? services.AsMultipleViewPane(*label.pane) : nullptr;
        if (pane != nullptr)
            markers.push_back({pane, label.colour, label.text});
    }
    return markers;
}
