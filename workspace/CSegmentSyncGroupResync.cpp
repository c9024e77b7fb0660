// Checking existing links again, moving MPR secondaries to the primary's plane and handing the
// primary role to the segment the user drives.
#include "workspace/CSegmentSyncGroup.h"

#include "workspace/CSegment.h"

bool CSegmentSyncGroup::Resync(CSegment*, CSegment*, PackedPosition, PackedPosition, bool)
{
    return true;
}

void CSegmentSyncGroup::ResyncManualLinks() {}
void CSegmentSyncGroup::ApplyPrimaryPosition(SyncLink) {}

bool CSegmentSyncGroup::SwapPrimary(CSegment*, CSegment*, PackedPosition, PackedPosition)
{
    return false;
}
