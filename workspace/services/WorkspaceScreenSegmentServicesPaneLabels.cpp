// The frames' pane labels of the identify, link, remove and split modes, and the split click.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "workspace/segments/CSegmentManager.h"
#include "workspace/panes/PaneMarkers.h"

#include <vector>

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetIdentifySequenceMarkers(CSegmentManager& manager)
{
    // No pane is passed, so these labels depend on the manager's state alone.
    return ToPaneMarkers(manager.GetIdentifyLabels());
}

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetLinkSequenceMarkers(CSegmentManager& manager,
                                                                               IFramePane* chosenPane, IFramePane* pane)
{
    // The chosen pane comes first and the other second; both are converted to the segments' side
    // before the manager sees them, and the order must be kept.
    return ToPaneMarkers(manager.GetLinkLabels(SegmentPaneOf(chosenPane), SegmentPaneOf(pane)));
}

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetRemoveSequenceMarkers(CSegmentManager& manager,
                                                                                 IFramePane* pane)
{
    // The manager answers in its own labels, which are turned into the frames' markers on the way
    // out.
    return ToPaneMarkers(manager.GetRemoveLabels(SegmentPaneOf(pane)));
}

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetSplitSequenceMarkers(CSegmentManager& manager,
                                                                                IFramePane* pane)
{
    return ToPaneMarkers(manager.GetSplitLabels(SegmentPaneOf(pane)));
}

// True only when the manager reports the split as done.
bool WorkspaceScreenSegmentServices::SplitSequence(CSegmentManager& manager, IFramePane& pane)
{
    ISegmentPane* segmentPane = SegmentPaneOf(&pane);
    // A pane with no segment side refuses the split before the manager is asked, unlike the label
    // queries above, which pass the converted pane on unchecked.
    return segmentPane != nullptr && manager.SplitSegmentAtPane(segmentPane);
}
