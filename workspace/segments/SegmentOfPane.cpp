/*
 * Passes the pane lookup to the manager and keeps no state.
 */
#include "workspace/segments/SegmentOfPane.h"

#include "workspace/segments/CSegmentManager.h"

CSegment* SegmentOfPane(const CSegmentManager& manager, const ISegmentPane* pane)
{
    return manager.FindSegmentOfPane(pane);
}
