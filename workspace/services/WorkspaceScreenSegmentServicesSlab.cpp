// The frames' slab commands, carried to the segments.
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include "workspace/segments/CSegment.h"

std::int32_t WorkspaceScreenSegmentServices::GetSlabMode(CSegment& segment)
{
    // The mode the slab commands propose, not the one in force.
    return segment.GetDefaultSlabMode();
}

double WorkspaceScreenSegmentServices::GetSlabThickness(CSegment& segment)
{
    return segment.GetSeriesSlabThickness();
}

double WorkspaceScreenSegmentServices::GetMaxSlabThickness(CSegment& segment)
{
    return segment.GetMaxSlabThickness();
}

void WorkspaceScreenSegmentServices::SetSlab(CSegment& segment, std::int32_t mode, double thickness, bool flag)
{
    segment.SetSlab(mode, thickness, flag);
}

void WorkspaceScreenSegmentServices::ToggleSlabOnEachSlice(CSegment& /*segment*/)
{
    // The setting is the program's: every segment hears the change and lays itself out again.
    CSegment::ToggleSlabOnEachSlice();
}
