// A pane leaves its segment: the remove mode's click, and a pane destroyed or reused by a layout.
#include "workspace/CSegmentManager.h"

bool CSegmentManager::RemovePaneFromSegment(ISegmentPane*, bool, bool)
{
    return false;
}
