// Window/level resets and zoom of the frames' commands, carried to the segments.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"

void WorkspaceScreenSegmentServices::ResetWindowLevel(CSegment& segment)
{
    segment.ResetWindowLevel(nullptr, nullptr);
}

void WorkspaceScreenSegmentServices::SetZoomPan(CSegment& segment, CBaseView& view, double zoom, double panX,
                                                double panY)
{
    if (ISegmentView* segmentView = workspace::SegmentViewOf(view))
        segment.SetZoomAndPan(segmentView, zoom, panX, panY, true, true, nullptr, nullptr);
}

void WorkspaceScreenSegmentServices::ApplyViewZoomPan(CSegment& segment, CBaseView& view)
{
    ISegmentView* segmentView = workspace::SegmentViewOf(view);
    if (segmentView == nullptr)
        return;
    double zoom = 1.0;
    double panX = 0.0;
    double panY = 0.0;
    if (segmentView->GetZoomAndPan(zoom, panX, panY))
        segment.SetZoomAndPan(segmentView, zoom, panX, panY, true, true, nullptr, nullptr);
}
