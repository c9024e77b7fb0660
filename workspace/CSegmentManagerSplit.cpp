// Splitting a segment at a pane: the pane and those after it form a new segment.
#include "workspace/CSegmentManager.h"

bool CSegmentManager::SplitSegmentAtPane(ISegmentPane*)
{
    return false;
}
