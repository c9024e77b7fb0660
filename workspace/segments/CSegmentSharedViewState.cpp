// State one view hands to the other views of its segment, and the views laid out again after
// the manager rebuilt the segment.
#include "workspace/segments/CSegment.h"

#include "workspace/segments/ISegmentView.h"
#include "workspace/neighbours/Views.h"

void CSegment::ShareCutLineState(ISegmentView* view)
{
    if (view == nullptr)
        return;
    for (const auto& entry : m_viewGrid) {
        ISegmentView* other = entry.first;
        if (other == view)
            continue;
        other->CopyCutLineState(*view);
        if (other->HasWindow())
            other->Invalidate(FALSE);
    }
}

void CSegment::ShareCutLineState(IFrameView& view)
{
    ShareCutLineState(workspace::SegmentViewOf(view));
}

void CSegment::RebuildViewsAndMap()
{
    RebuildViewMap(true);
    UpdateAllViews(false, false);
}
