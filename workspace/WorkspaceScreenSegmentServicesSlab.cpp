// The frames' slab commands, carried to the segments.
#include "workspace/WorkspaceScreenSegmentServices.h"

#include "workspace/CSegment.h"

std::int32_t WorkspaceScreenSegmentServices::GetSlabMode(CSegment& segment)
{
    // The mode comes back as the plain integer that SetSlab takes.
    return ScreenSegmentStandIn::GetSlabMode(segment);
}

double WorkspaceScreenSegmentServices::GetSlabThickness(CSegment& segment)
{
    return ScreenSegmentStandIn::GetSlabThickness(segment);
}

double WorkspaceScreenSegmentServices::GetMaxSlabThickness(CSegment& segment)
{
    // SetSlab below does not compare its thickness with this maximum, so a caller must not count
    // on clamping at this level.
    return ScreenSegmentStandIn::GetMaxSlabThickness(segment);
}

void WorkspaceScreenSegmentServices::SetSlab(CSegment& segment, std::int32_t mode, double thickness, bool flag)
{
    // Mode and thickness travel together, with no check of either here.
    ScreenSegmentStandIn::SetSlab(segment, mode, thickness, flag);
}

void WorkspaceScreenSegmentServices::ToggleSlabOnEachSlice(CSegment& segment)
{
    // A toggle depends on the current state: two calls in a row are not the same as one.
    ScreenSegmentStandIn::ToggleSlabOnEachSlice(segment);
}
