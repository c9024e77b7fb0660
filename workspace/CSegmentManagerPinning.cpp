// Pinning a view out of its pane's segment into a segment of its own, unpinning it, and what a
// pane's replacement of one view by another does to the segments.
#include "workspace/CSegmentManager.h"

#include "workspace/ISegmentView.h"

bool CSegmentManager::PinView(ISegmentView*, std::int32_t, bool, std::int32_t)
{
    return false;
}

ISegmentView* CSegmentManager::UnpinView(ISegmentView* view)
{
    return view;
}

void CSegmentManager::RedrawPinnedView(ISegmentView*) {}

bool CSegmentManager::OnViewReplaced(ISegmentView*, ISegmentView*, bool)
{
    return false;
}
