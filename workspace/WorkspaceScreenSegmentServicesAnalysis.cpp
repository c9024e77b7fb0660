// The frames tie analysis views to segments and ask whether a segment has one.
#include "workspace/WorkspaceScreenSegmentServices.h"

void WorkspaceScreenSegmentServices::SetQuantitativeAnalysisView(CSegmentManager&, CBaseView*, CSegment&) {}

bool WorkspaceScreenSegmentServices::HasQuantitativeAnalysisView(CSegmentManager&, CSegment&)
{
    return false;
}
