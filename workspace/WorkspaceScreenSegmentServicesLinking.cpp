// The frames' link mode: a click joins the clicked pane's sequence to the chosen pane's.
#include "workspace/WorkspaceScreenSegmentServices.h"

bool WorkspaceScreenSegmentServices::LinkSequence(CSegmentManager&, CMultipleViewPane&, CMultipleViewPane&)
{
    return false;
}

bool WorkspaceScreenSegmentServices::CanLinkSequences(CSegmentManager&, CMultipleViewPane&)
{
    return false;
}

bool WorkspaceScreenSegmentServices::CanEditSequences(CSegmentManager&)
{
    return false;
}
