// The frames' link mode: a click joins the clicked pane's sequence to the chosen pane's.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "workspace/segments/CSegmentManager.h"
#include "workspace/panes/PaneMarkers.h"

bool WorkspaceScreenSegmentServices::LinkSequence(CSegmentManager& manager, IFramePane& pane, IFramePane& activePane)
{
    return manager.LinkPanes(SegmentPaneOf(&pane), SegmentPaneOf(&activePane));
}

// The chosen pane does not matter: any two segments with panes can be joined.
bool WorkspaceScreenSegmentServices::CanLinkSequences(CSegmentManager& manager, IFramePane& /*activePane*/)
{
    return manager.HasSeveralSegmentsWithPanes();
}

bool WorkspaceScreenSegmentServices::CanEditSequences(CSegmentManager& manager)
{
    return manager.HasMultiPaneSegment();
}
