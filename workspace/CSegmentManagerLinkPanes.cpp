// Joining segments by pane: the link mode's click and the panes a layout links into one segment.
#include "workspace/CSegmentManager.h"

bool CSegmentManager::LinkPanes(ISegmentPane*, ISegmentPane*)
{
    return false;
}

void CSegmentManager::MergeLinkedPanes(const std::vector<std::vector<ISegmentPane*>>&) {}
