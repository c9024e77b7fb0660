// The frames' cut-line commands share a view's cut-line state with its segment.
#include "workspace/WorkspaceScreenSegmentServices.h"

#include "workspace/CSegment.h"
#include "workspace/ISegmentView.h"
#include "workspace/WorkspaceServices.h"

void WorkspaceScreenSegmentServices::ShareCutLineState(CSegment& segment, CBaseView& view)
{
    if (ISegmentView* segmentView = WorkspaceServices::SegmentViewOf(view))
        segment.ShareCutLineState(segmentView);
}
