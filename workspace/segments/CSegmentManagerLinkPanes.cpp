// Joining segments by pane: the link mode's click and the panes a layout links into one segment.
#include "workspace/segments/CSegmentManager.h"

#include "workspace/panes/PaneMarkers.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/SegmentShowing.h"
#include "workspace/segments/SyncCancelQuestion.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// The joined pane order: the chosen segment's panes with the clicked segment's right after the
// chosen pane, at the end when the chosen pane is not among them.
std::vector<ISegmentPane*> JoinedPanes(const CSegment& chosenSegment, const ISegmentPane* chosen,
                                       const CSegment& clickedSegment)
{
    std::vector<ISegmentPane*> joined = chosenSegment.GetPanes();
    const std::vector<ISegmentPane*>& inserted = clickedSegment.GetPanes();
    auto position = std::find(joined.begin(), joined.end(), chosen);
    if (position != joined.end())
        ++position;
    joined.insert(position, inserted.begin(), inserted.end());
    return joined;
}

}

bool CSegmentManager::LinkPanes(ISegmentPane* clicked, ISegmentPane* chosen)
{
    if (clicked == nullptr || chosen == nullptr)
        return false;
    CSegment* clickedSegment = clicked->GetSegment();
    CSegment* chosenSegment = chosen->GetSegment();
    if (clickedSegment == nullptr || chosenSegment == nullptr || clickedSegment == chosenSegment ||
        !ContainsSegment(clickedSegment) || !ContainsSegment(chosenSegment))
        return false;
    // A pane its segment does not list would be left naming the segment the link deletes.
    if (!clickedSegment->HasPane(clicked) || !chosenSegment->HasPane(chosen))
        return false;

    // The segment of the chosen pane's kind is made before anything changes, so that a kind
    // without a class refuses the link with the synchronisation and every pane as they were.
    std::unique_ptr<CSegment> successor;
    if (clickedSegment->GetSegmentType() != chosenSegment->GetSegmentType()) {
        successor = CreateSegment(chosenSegment->GetSegmentType());
        if (!successor)
            return false;
    }

    if (clickedSegment->IsPrimaryOrSecondary() || chosenSegment->IsPrimaryOrSecondary()) {
        if (!ConfirmSynchronisationCancel())
            return false;
        // The first leaving may have released the other's group already.
        for (CSegment* segment : {clickedSegment, chosenSegment})
            if (segment->IsPrimaryOrSecondary())
                segment->StopSynchronisation(true);
    }

    SetQuantitativeAnalysisView(FindQuantitativeAnalysisView(clickedSegment), nullptr);

    if (successor && segmentshowing::ReplaceWith(*this, clickedSegment, std::move(successor), false) !=
                         segmentshowing::Replacement::Done)
        return false;

    const std::vector<ISegmentPane*> joined = JoinedPanes(*chosenSegment, chosen, *clickedSegment);

    // The segment that shows images keeps them; the chosen one wins when both or neither do.
    const bool chosenShows = chosenSegment->GetViewAtOrAfter(true, nullptr) != nullptr;
    const bool clickedShows = clickedSegment->GetViewAtOrAfter(true, nullptr) != nullptr;
    CSegment* survivor = chosenShows || !clickedShows ? chosenSegment : clickedSegment;
    CSegment* dropped = survivor == chosenSegment ? clickedSegment : chosenSegment;

    DeleteSegment(dropped, survivor, true);

    AssignPanes(survivor, joined);
    survivor->UpdateAllViews(false, false);
    if (m_synchronisationMode != 0)
        StartMagicSynchronisation(static_cast<std::int32_t>(m_synchronisationMode), true);
    return true;
}

bool CSegmentManager::LinkPanes(IFramePane& clicked, IFramePane& chosen)
{
    return LinkPanes(SegmentPaneOf(&clicked), SegmentPaneOf(&chosen));
}

void CSegmentManager::MergeLinkedPanes(const std::vector<std::vector<ISegmentPane*>>& groups)
{
    bool merged = false;
    for (const std::vector<ISegmentPane*>& group : groups) {
        if (group.size() < 2)
            continue;
        std::set<const CSegment*> handled;
        std::vector<ISegmentPane*> joined;
        std::vector<CSegment*> dropped;
        CSegment* keeper = nullptr;
        for (ISegmentPane* pane : group) {
            CSegment* segment = pane != nullptr ? pane->GetSegment() : nullptr;
            // Only a segment the manager owns may be dropped and deleted.
            if (segment == nullptr || !segment->HasPane(pane) || !ContainsSegment(segment) ||
                !handled.insert(segment).second)
                continue;
            const std::vector<ISegmentPane*>& panes = segment->GetPanes();
            joined.insert(joined.end(), panes.begin(), panes.end());
            if (keeper == nullptr) {
                keeper = segment;
            } else if (!keeper->GetSeries() && segment->GetSeries()) {
                dropped.push_back(keeper);
                keeper = segment;
            } else {
                dropped.push_back(segment);
            }
        }
        if (dropped.empty())
            continue;

        if (keeper->IsPrimaryOrSecondary())
            keeper->StopSynchronisation(true);
        SetQuantitativeAnalysisView(FindQuantitativeAnalysisView(keeper), nullptr);
        AssignPanes(keeper, joined);
        for (CSegment* segment : dropped)
            DeleteSegment(segment, keeper, true);
        keeper->UpdateAllViews(false, false);
        merged = true;
    }
    // Pairing looks at every segment: once all groups are merged is enough.
    if (merged && m_synchronisationMode != 0)
        StartMagicSynchronisation(static_cast<std::int32_t>(m_synchronisationMode), true);
}
