// The frames' cut-line commands share a view's cut-line state with its segment.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "frames/roles/IFrameView.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/services/WorkspaceServices.h"

void WorkspaceScreenSegmentServices::ShareCutLineState(CSegment& segment, IFrameView& view)
{
    if (ISegmentView* segmentView = WorkspaceServices::SegmentViewOf(view))
        segment.ShareCutLineState(segmentView);
}
