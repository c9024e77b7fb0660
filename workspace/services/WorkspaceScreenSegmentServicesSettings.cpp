// Window/level resets and zoom of the frames' commands, carried to the segments.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "frames/roles/IFrameView.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/services/WorkspaceServices.h"

void WorkspaceScreenSegmentServices::ResetWindowLevel(CSegment& segment)
{
    segment.ResetWindowLevel(nullptr, nullptr);
}

void WorkspaceScreenSegmentServices::SetZoomPan(CSegment& segment, IFrameView& view, double zoom, double panX,
                                                double panY)
{
    if (ISegmentView* segmentView = WorkspaceServices::SegmentViewOf(view))
        segment.SetZoomAndPan(segmentView, zoom, panX, panY, true, true, nullptr, nullptr);
}

// Reads the zoom and pan the view reports and sets them on its segment with the same arguments as
// SetZoomPan, so the view's present state is the source and the segment the receiver.
void WorkspaceScreenSegmentServices::ApplyViewZoomPan(CSegment& segment, IFrameView& view)
{
    ISegmentView* segmentView = WorkspaceServices::SegmentViewOf(view);
    if (segmentView == nullptr)
        return;
    // When GetZoomAndPan answers false the segment is not touched, so these starting values are
    // not forced on it as a reset.
    double zoom = 1.0;
    double panX = 0.0;
    double panY = 0.0;
    if (segmentView->GetZoomAndPan(zoom, panX, panY))
        segment.SetZoomAndPan(segmentView, zoom, panX, panY, true, true, nullptr, nullptr);
}
