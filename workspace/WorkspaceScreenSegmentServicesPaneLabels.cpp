// The frames' pane labels of the identify, link, remove and split modes, and the split click.
#include "workspace/WorkspaceScreenSegmentServices.h"

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetIdentifySequenceMarkers(CSegmentManager&)
{
    // The list is empty whatever the manager holds, so a loop over it runs zero times.
    return {};
}

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetLinkSequenceMarkers(CSegmentManager&, CMultipleViewPane*,
                                                                               CMultipleViewPane*)
{
    // Neither pane is read, so null is accepted for both.
    return {};
}

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetRemoveSequenceMarkers(CSegmentManager&,
                                                                                 CMultipleViewPane*)
{
    return {};
}

std::vector<PaneMarker> WorkspaceScreenSegmentServices::GetSplitSequenceMarkers(CSegmentManager&, CMultipleViewPane*)
{
    // As with the other marker lists, callers get an empty vector by value and need no null test.
    return {};
}

bool WorkspaceScreenSegmentServices::SplitSequence(CSegmentManager&, CMultipleViewPane&)
{
    // False is returned with the manager and the pane left as they were.
    return false;
}
