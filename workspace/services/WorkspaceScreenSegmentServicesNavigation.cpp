// The main frame's image navigation, carried to the active segment.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "frames/roles/IFrameView.h"
#include "workspace/segments/CSegment.h"
#include "workspace/services/WorkspaceServices.h"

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
bool WorkspaceScreenSegmentServices::CanScroll(CSegment& segment, IFrameView& view, bool backwards)
{
    const ISegmentView* segmentView = WorkspaceServices::SegmentViewOf(view);
    return segmentView != nullptr && segment.CanScroll(segmentView, backwards);
}
