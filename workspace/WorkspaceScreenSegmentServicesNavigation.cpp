// The main frame's image navigation, carried to the active segment.
#include "workspace/WorkspaceScreenSegmentServices.h"

#include "workspace/CSegment.h"

// The navigation methods here hand their arguments to ScreenSegmentStandIn unchanged and keep no
// state.
bool WorkspaceScreenSegmentServices::CanGoToFirstImage(CSegment& segment)
{
    // The qualifier matters: without it the name would find this same method, which would then
    // call itself without end.
    return ScreenSegmentStandIn::CanGoToFirstImage(segment);
}

bool WorkspaceScreenSegmentServices::CanGoToLastImage(CSegment& segment)
{
    return ScreenSegmentStandIn::CanGoToLastImage(segment);
}

void WorkspaceScreenSegmentServices::GoToFirstImage(CSegment& segment)
{
    ScreenSegmentStandIn::GoToFirstImage(segment);
}

void WorkspaceScreenSegmentServices::GoToLastImage(CSegment& segment)
{
    ScreenSegmentStandIn::GoToLastImage(segment);
}

bool WorkspaceScreenSegmentServices::CanScroll(CSegment& segment, CBaseView& view, bool backwards)
{
    // The answer is asked for one view and one direction, so a result for forwards says nothing
    // about backwards.
    return ScreenSegmentStandIn::CanScroll(segment, view, backwards);
}
