/*
 * Translates panes between the frames' interface and the segments' interface by asking the view
 * services in either direction.
 */
#include "workspace/panes/PaneMarkers.h"

#include "workspace/neighbours/Views.h"

#include <memory>

ISegmentPane* SegmentPaneOf(IFramePane* pane)
{
    return pane != nullptr ? workspace::GetViewServices().AsSegmentPane(*pane) : nullptr;
}

std::vector<PaneMarker> ToPaneMarkers(const std::vector<SyncPaneLabel>& labels)
{
    std::vector<PaneMarker> markers;
    markers.reserve(labels.size());
    for (const SyncPaneLabel& label : labels) {
        IFramePane* pane = label.pane != nullptr ? workspace::GetViewServices().AsFramePane(*label.pane) : nullptr;
        // A label without a frame pane is skipped, so the result may be shorter than the input but
        // keeps its order.
        if (pane != nullptr)
            markers.push_back({pane, label.colour, label.text});
    }
    return markers;
}
