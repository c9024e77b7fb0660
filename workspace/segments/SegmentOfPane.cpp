#include "workspace/segments/SegmentOfPane.h"

#include "workspace/segments/CSegmentManager.h"

CSegment* SegmentOfPane(const CSegmentManager& manager, const ISegmentPane* pane)
{
    if (pane == nullptr)
        return nullptr;
    const auto found = manager.FindSegmentOfPane(pane);
    return found != manager.GetSegments().end() ? *found : nullptr;
}
