// The pane labels of the link and release modes: what a click on the pane under the cursor
// would do.
#include "workspace/CSegmentManager.h"

#include "workspace/CSegment.h"
#include "workspace/CSegmentSyncGroup.h"

std::vector<SyncPaneLabel> CSegmentManager::GetCreateSyncLabels(ISegmentPane*, ISegmentPane*) const
{
    return {};
}

std::vector<SyncPaneLabel> CSegmentManager::GetDeleteSyncLabels(ISegmentPane*) const
{
    return {};
}
