// Splitting a segment at a pane: the pane and those after it form a new segment.
#include "workspace/segments/CSegmentManager.h"

#include "workspace/panes/PaneMarkers.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/DivideMprSegments.h"
#include "workspace/segments/SyncCancelQuestion.h"

#include <algorithm>
#include <memory>
#include <vector>

bool CSegmentManager::SplitSegmentAtPane(ISegmentPane* pane)
{
    CSegment* segment = FindSegmentOfPane(pane);
    if (segment == nullptr)
        return false;
    const std::vector<ISegmentPane*>& panes = segment->GetPanes();
    const auto at = std::find(panes.begin(), panes.end(), pane);
    if (at == panes.end() || at == panes.begin())
        return false;
    const std::vector<ISegmentPane*> leaving(at, panes.end());

    // Made before the question and before any pane leaves: a segment that cannot be made
    // refuses the split while every pane still has its segment.
    std::unique_ptr<CSegment> made = CreateSegment(segment->GetSegmentType());
    if (!made)
        return false;

    if (segment->IsPrimaryOrSecondary()) {
        if (!ConfirmSynchronisationCancel())
            return false;
        segment->StopSynchronisation(true);
    }

    for (ISegmentPane* moving : leaving)
        segment->RemovePane(moving, false);

    CSegment* split = made.get();
    split->CopyFrom(*segment, false);
    AssignPanes(split, leaving);
    DivideMprSegments(*segment, *split);
    AddSegment(std::move(made));
    split->ClearIfNoViews();
    segment->ClearIfNoViews();

    JoinRunningSynchronisation(segment);
    segment->UpdateAllViews(false, false);
    split->UpdateAllViews(false, false);
    return true;
}

bool CSegmentManager::SplitSegmentAtPane(IFramePane& pane)
{
    ISegmentPane* segmentPane = SegmentPaneOf(&pane);
    return segmentPane != nullptr && SplitSegmentAtPane(segmentPane);
}
