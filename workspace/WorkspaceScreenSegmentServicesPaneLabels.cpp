// The frames' pane labels of the identify, link, remove and split modes, and the split click.
#include "workspace/WorkspaceScreenSegmentServices.h"

#include "workspace/CSegmentManager.h"
#include "workspace/PaneMarkers.h"
#include "workspace/WorkspaceServices.h"

#include <memory>
#include <vector>

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetIdentifySequenceMarkers(CSegmentManager& manager)
{
    const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get();
    if (!services)
        return {};
    return ToPaneMarkers(*services, manager.GetIdentifyLabels());
}

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetLinkSequenceMarkers(CSegmentManager& manager,
                                                                               CMultipleViewPane* chosenPane,
                                                                               CMultipleViewPane* pane)
{
    const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get();
    if (!services)
        return {};
    return ToPaneMarkers(*services,
                         manager.GetLinkLabels(SegmentPaneOf(*services, chosenPane), SegmentPaneOf(*services, pane)));
}

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetRemoveSequenceMarkers(CSegmentManager& manager,
                                                                                 CMultipleViewPane* pane)
{
    const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get();
    if (!services)
        return {};
    return ToPaneMarkers(*services, manager.GetRemoveLabels(SegmentPaneOf(*services, pane)));
}

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetSplitSequenceMarkers(CSegmentManager& manager,
                                                                                CMultipleViewPane* pane)
{
    const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get();
    if (!services)
        return {};
    return ToPaneMarkers(*services, manager.GetSplitLabels(SegmentPaneOf(*services, pane)));
}

bool WorkspaceScreenSegmentServices::SplitSequence(CSegmentManager& manager, CMultipleViewPane& pane)
{
    const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get();
    if (!services)
        return false;
    ISegmentPane* segmentPane = SegmentPaneOf(*services, &pane);
    return segmentPane != nullptr && manager.SplitSegmentAtPane(segmentPane);
}
