// The frames tie analysis views to segments and ask whether a segment has one.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "frames/roles/IFrameView.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/services/WorkspaceServices.h"

void WorkspaceScreenSegmentServices::SetQuantitativeAnalysisView(CSegmentManager& manager, IFrameView* view,
                                                                 CSegment& segment)
{
    if (view == nullptr) {
        manager.SetQuantitativeAnalysisView(manager.FindQuantitativeAnalysisView(&segment), nullptr);
        return;
    }
    // A frame view without a segments' side is no analysis view the manager could tie.
    if (ISegmentView* segmentView = WorkspaceServices::SegmentViewOf(*view))
        manager.SetQuantitativeAnalysisView(segmentView, &segment);
}

bool WorkspaceScreenSegmentServices::HasQuantitativeAnalysisView(CSegmentManager& manager, CSegment& segment)
{
    return manager.FindQuantitativeAnalysisView(&segment) != nullptr;
}
