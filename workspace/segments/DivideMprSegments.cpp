#include "workspace/segments/DivideMprSegments.h"

#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/ISegmentView.h"

#include <algorithm>
#include <vector>

namespace {

bool StandsInPaneOf(const CSegment& attached, const CSegment& segment)
{
    const auto* pinned = dynamic_cast<const CSegment_Pinned*>(&attached);
    const ISegmentView* view = pinned != nullptr ? pinned->GetPinnedView() : nullptr;
    const ISegmentPane* pane = view != nullptr ? view->GetPane() : nullptr;
    return pane != nullptr && segment.HasPane(pane);
}

}

void DivideMprSegments(CSegment& original, CSegment& copy)
{
    if (&original == &copy)
        return;
    std::vector<CSegment*> attached = original.GetMprSegments();
    for (CSegment* segment : copy.GetMprSegments())
        if (std::find(attached.begin(), attached.end(), segment) == attached.end())
            attached.push_back(segment);
    for (CSegment* segment : attached) {
        if (segment == nullptr)
            continue;
        CSegment& keeper = StandsInPaneOf(*segment, copy) ? copy : original;
        CSegment& other = &keeper == &copy ? original : copy;
        other.RemoveMprSegment(segment);
        if (!keeper.HasMprSegment(segment))
            keeper.AddMprSegment(segment);
        if (auto* mpr = dynamic_cast<CSegment_MPR*>(segment)) {
            const bool kept = keeper.HasMprSegment(segment);
            mpr->SetSourceSegment(kept ? &keeper : nullptr);
            // It remembers the panes of the segment its view stands in.
            if (kept)
                mpr->SetPanes(keeper.GetPanes());
        }
    }
}
