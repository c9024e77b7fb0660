// How the secondaries of a group follow their primary: pane grids, zoom and pan, view maps, the
// followed view of first-view-only mode, the start position and the position itself.
#include "workspace/CSegmentSyncGroup.h"

#include "workspace/CSegment.h"

void CSegmentSyncGroup::SetPaneGrid(std::uint32_t, std::int32_t, std::int32_t) {}
void CSegmentSyncGroup::CopyPaneGrids() {}
void CSegmentSyncGroup::ResetZoomAndPanOfSynced() {}
void CSegmentSyncGroup::SetZoomAndPanOfSynced(ISegmentView*, double, double, double) {}
void CSegmentSyncGroup::RebuildSyncedViewMaps() {}
void CSegmentSyncGroup::UpdateFirstViewKey() {}

PackedPosition CSegmentSyncGroup::GetStartPosition(const CSegment*) const
{
    return PackedPosition::None();
}

void CSegmentSyncGroup::RelayoutSecondaries(bool) {}
void CSegmentSyncGroup::RestartSecondaries() {}
void CSegmentSyncGroup::FollowPrimary() {}
