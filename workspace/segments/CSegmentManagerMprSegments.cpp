// The MPR segments pinned out of a segment follow it when another segment takes its place, so that
// none of them points at a deleted segment and one segment lists each.
#include "workspace/segments/CSegmentManager.h"

#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegment_MPR.h"

#include <algorithm>
#include <vector>

void CSegmentManager::HandOverMprSegments(CSegment* from, CSegment* to)
{
    if (from == nullptr || from == to)
        return;
    std::vector<CSegment*> moving = from->GetMprSegments();
    for (const std::unique_ptr<CSegment>& segment : m_segments)
        if (const auto* mpr = dynamic_cast<const CSegment_MPR*>(segment.get());
            mpr != nullptr && mpr->GetSourceSegment() == from &&
            std::find(moving.begin(), moving.end(), segment.get()) == moving.end())
            moving.push_back(segment.get());
    for (CSegment* segment : moving) {
        from->RemoveMprSegment(segment);
        if (to != nullptr && !to->HasMprSegment(segment))
            to->AddMprSegment(segment);
        if (auto* mpr = dynamic_cast<CSegment_MPR*>(segment))
            mpr->SetSourceSegment(to != nullptr && to->HasMprSegment(segment) ? to : nullptr);
    }
}
