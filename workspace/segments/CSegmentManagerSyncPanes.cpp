// Synchronisations made and cancelled by pane, and the grid of a synchronised pane.
#include "workspace/segments/CSegmentManager.h"

#include "workspace/panes/PaneMarkers.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentOfPane.h"

#include <algorithm>
#include <vector>

namespace {

// The 2D kinds: the image, mammography and fusion segments.
bool IsTwoDimensionalKind(const CSegment& segment)
{
    const std::int32_t kind = segment.GetSegmentType();
    return kind == CSegmentManager::kImageSegment || kind == CSegmentManager::kMammoSegment ||
           kind == CSegmentManager::kFusionSegment;
}

CSegment* SourceOf(const CSegment& segment)
{
    const auto* mpr = dynamic_cast<const CSegment_MPR*>(&segment);
    return mpr != nullptr ? mpr->GetSourceSegment() : nullptr;
}

// Whether the group the primary still leads has lost its reason to exist once a segment left it:
// a 2D primary followed only by MPR segments pinned out of it, an MPR primary followed by nothing
// but its own source and MPR segments of that source, or a primary of any other kind.
bool LeftGroupIsPointless(const CSegment& primary)
{
    const std::vector<CSegment*> remaining = primary.GetSecondaries();
    if (IsTwoDimensionalKind(primary))
        return std::all_of(remaining.begin(), remaining.end(), [&primary](const CSegment* secondary) {
            return secondary != nullptr && secondary->IsMprSegment() && primary.HasMprSegment(secondary);
        });
    if (primary.IsMprSegment()) {
        const CSegment* source = SourceOf(primary);
        return std::none_of(remaining.begin(), remaining.end(), [source](const CSegment* secondary) {
            if (secondary == nullptr)
                return false;
            if (IsTwoDimensionalKind(*secondary))
                return secondary != source;
            return secondary->IsMprSegment() && SourceOf(*secondary) != source;
        });
    }
    return true;
}

}

bool CSegmentManager::SynchronisePanes(std::int32_t syncType, ISegmentPane* chosen, ISegmentPane* clicked, bool follow)
{
    if (m_synchronisationMode != 0)
        return false;
    CSegment* primary = SegmentOfPane(*this, chosen);
    CSegment* secondary = SegmentOfPane(*this, clicked);
    // The link refuses no segment, the primary itself and a segment of another pane count.
    if (primary == nullptr || !primary->LinkSecondary(syncType, secondary))
        return false;
    // The MPR segments pinned out of either segment follow the same primary.
    std::vector<CSegment*> mprSegments = primary->GetMprSegments();
    const std::vector<CSegment*> ofSecondary = secondary->GetMprSegments();
    mprSegments.insert(mprSegments.end(), ofSecondary.begin(), ofSecondary.end());
    for (CSegment* mpr : mprSegments)
        if (mpr != nullptr && mpr != primary)
            primary->LinkSecondary(syncType, mpr);
    if (follow)
        if (CSegmentSyncGroup* group = primary->GetSyncGroup())
            group->FollowPrimary();
    // A section view of the chosen pane that stands in an MPR segment of its own leads from there.
    if (const ISegmentView* selected = chosen->GetSelectedView()) {
        CSegment* pinned = selected->GetSegment();
        if (pinned != nullptr && pinned != primary && selected->GetPinState() != PinState::NotPinned)
            if (auto* mpr = dynamic_cast<CSegment_MPR*>(pinned))
                mpr->OnBeforeMove(false);
    }
    return true;
}

bool CSegmentManager::SynchronisePanes(std::int32_t syncType, IFramePane& chosen, IFramePane& clicked)
{
    ISegmentPane* chosenPane = SegmentPaneOf(&chosen);
    ISegmentPane* clickedPane = SegmentPaneOf(&clicked);
    return chosenPane != nullptr && clickedPane != nullptr && SynchronisePanes(syncType, chosenPane, clickedPane, true);
}

bool CSegmentManager::RemovePaneFromSynchronisation(ISegmentPane* pane, bool force)
{
    if ((m_synchronisationMode != 0 && !force) || pane == nullptr)
        return false;
    CSegment* segment = SegmentOfPane(*this, pane);
    if (segment == nullptr)
        return false;
    CSegment* primary = segment->GetPrimarySegment();
    segment->StopSynchronisation(true);
    for (CSegment* mpr : segment->GetMprSegments())
        if (ContainsSegment(mpr))
            mpr->StopSynchronisation(true);
    if (primary != nullptr && ContainsSegment(primary) && primary->GetSyncGroup() != nullptr &&
        LeftGroupIsPointless(*primary))
        primary->StopSynchronisation(true);
    if (m_synchronisationMode != 0)
        StartMagicSynchronisation(static_cast<std::int32_t>(m_synchronisationMode), true);
    return true;
}

bool CSegmentManager::RemovePaneFromSynchronisation(IFramePane& pane, bool force)
{
    ISegmentPane* segmentPane = SegmentPaneOf(&pane);
    return segmentPane != nullptr && RemovePaneFromSynchronisation(segmentPane, force);
}

bool CSegmentManager::SetPaneGridOfSynchronised(ISegmentPane* pane, std::int32_t columns, std::int32_t rows)
{
    CSegment* segment = SegmentOfPane(*this, pane);
    if (segment == nullptr || (segment->GetSyncGroup() == nullptr && segment->GetPrimarySegment() == nullptr))
        return false;
    segment->SetPaneGrid(segment->GetPaneIndex(pane), columns, rows);
    return true;
}

bool CSegmentManager::SetPaneGridOfSynchronised(IFramePane& pane, std::int32_t columns, std::int32_t rows)
{
    ISegmentPane* segmentPane = SegmentPaneOf(&pane);
    return segmentPane != nullptr && SetPaneGridOfSynchronised(segmentPane, columns, rows);
}
