// Window/level resets and zoom of the frames' commands, carried to the segments.
#include "workspace/WorkspaceScreenSegmentServices.h"

#include "workspace/CSegment.h"

void WorkspaceScreenSegmentServices::ResetWindowLevel(CSegment& segment)
{
    // Names the class explicitly so that the call does not come back to this method.
    ScreenSegmentStandIn::ResetWindowLevel(segment);
}

void WorkspaceScreenSegmentServices::SetZoomPan(CSegment& segment, CBaseView& view, double zoom, double panX,
                                                double panY)
{
    // Zoom and both pan values go in one call, so the segment is never handed a new zoom without
    // its pan.
    ScreenSegmentStandIn::SetZoomPan(segment, view, zoom, panX, panY);
}

void WorkspaceScreenSegmentServices::ApplyViewZoomPan(CSegment& segment, CBaseView& view)
{
    // Unlike SetZoomPan, no numbers are passed; the view is handed over in their place.
    ScreenSegmentStandIn::ApplyViewZoomPan(segment, view);
}
