// The frames' cut-line commands share a view's cut-line state with its segment.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"

void WorkspaceScreenSegmentServices::ShareCutLineState(CSegment& segment, CBaseView& view)
{
    if (ISegmentView* segmentView = workspace::SegmentViewOf(view))
        segment.ShareCutLineState(segmentView);
}
