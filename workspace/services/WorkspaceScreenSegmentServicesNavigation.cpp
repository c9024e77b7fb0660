// The main frame's image navigation, carried to the active segment.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegment.h"

bool WorkspaceScreenSegmentServices::CanGoToFirstImage(CSegment& segment)
{
    return segment.CanScrollBack();
}

bool WorkspaceScreenSegmentServices::CanGoToLastImage(CSegment& segment)
{
    return segment.CanScrollForward();
}

void WorkspaceScreenSegmentServices::GoToFirstImage(CSegment& segment)
{
    segment.ScrollToStart();
}

void WorkspaceScreenSegmentServices::GoToLastImage(CSegment& segment)
{
    segment.ScrollToEnd();
}

// The frame's view reaches the segment through the view folders' bridge; until that is
// registered no view can step.
bool WorkspaceScreenSegmentServices::CanScroll(CSegment& segment, CBaseView& view, bool backwards)
{
    const ISegmentView* segmentView = workspace::SegmentViewOf(view);
    return segmentView != nullptr && segment.CanScroll(segmentView, backwards);
}
