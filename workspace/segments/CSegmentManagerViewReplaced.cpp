// A pane put one view into the cell of another: the segment of the cell takes the new view, and
// a view of a class the segment cannot show is pinned to a segment of its own first.
#include "workspace/segments/CSegmentManager.h"

#include "app/notify/NotificationCode.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentNotifications.h"

namespace {

// The kind of the pinned segment a view of that class gets: section views get MPR segments.
std::int32_t PinnedKindFor(const ISegmentView& view)
{
    const std::int32_t kind = view.GetViewKind();
    return frames::ToViewType(kind) == frames::ViewType::Section ||
                   frames::ToViewType(kind) == frames::ViewType::FusionSection
               ? CSegmentManager::kMprSegment
               : CSegmentManager::kPinnedSegment;
}

// The sync type a new secondary of the primary takes: that of its first secondary that follows,
// else automatic.
std::int32_t SyncTypeOfFollowers(const CSegment& primary)
{
    if (const CSegmentSyncGroup* group = primary.GetSyncGroup())
        for (const SyncLink& link : group->GetLinks())
            if (link.synced)
                return link.syncType;
    return SyncLink::kAutomatic;
}

// Without a magic synchronisation an MPR segment takes the place its source segment has.
void FollowSourceSynchronisation(CSegment& segment)
{
    const auto* mpr = dynamic_cast<const CSegment_MPR*>(&segment);
    CSegment* source = mpr != nullptr ? mpr->GetSourceSegment() : nullptr;
    if (source == nullptr)
        return;
    if (CSegment* primary = source->GetPrimarySegment()) {
        primary->LinkSecondary(source->GetSyncType(), &segment);
        if (segment.IsSynchronised())
            segment.UpdateAllViews(false, false);
    } else if (source->GetSyncGroup() != nullptr) {
        source->LinkSecondary(SyncTypeOfFollowers(*source), &segment);
    }
}

}

bool CSegmentManager::OnViewReplaced(ISegmentView* oldView, ISegmentView* newView, bool show)
{
    if (oldView == nullptr || newView == nullptr || oldView->GetPane() != newView->GetPane())
        return false;
    CSegment* segment = oldView->GetSegment();
    if (segment == nullptr)
        return false;
    CSegment* const oldSegment = segment;
    CSegment* newSegment = newView->GetSegment();
    ISegmentPane* pane = oldView->GetPane();

    if (!segment->HasView(oldView))
        if (CSegment* holder = FindSegmentOfView(oldView))
            holder->RemoveViewFromGrid(oldView);
    if (dynamic_cast<ISegmentImageView*>(newView) == nullptr)
        SetQuantitativeAnalysisView(FindQuantitativeAnalysisView(segment), nullptr);
    if (oldSegment->IsSynchronised() && !oldSegment->AllPanesAllowGrid())
        oldSegment->StopSynchronisation(true);

    if (!oldView->IsPinned() && !segment->AcceptsView(newView)) {
        const std::int32_t kind = PinnedKindFor(*newView);
        if (!newView->IsPinned() && oldSegment == newSegment) {
            if (std::unique_ptr<CSegment> made = CreateSegment(kind)) {
                made->CopyFrom(*newSegment, false);
                made->AdoptView(newView);
                newSegment = AddSegment(std::move(made));
            }
        }
        newView->SetPinState(PinState::ByOtherView, newSegment != oldSegment ? newSegment : nullptr);
        if (!PinView(oldView, PinState::ByOtherView, show ? PinRedraw::Yes : PinRedraw::No, kind))
            return false;
        segment = oldView->GetSegment();
        show = false;
    }

    const bool replaced = segment->ReplaceView(oldView, newView, show);

    if (segment->IsMprSegment() && GetSynchronisationMode() == 0)
        FollowSourceSynchronisation(*segment);

    // Pinning the old view away may have replaced the old segment by one of the default kind.
    if (ContainsSegment(oldSegment) && oldSegment->GetViewGrid().empty())
        ClearSegment(oldSegment);
    // A pinned segment the new view left is deleted; one the view still names is kept, so that
    // no view points at a deleted segment.
    if (newSegment != nullptr && newSegment != oldSegment && ContainsSegment(newSegment) &&
        newSegment->GetSegmentType() == kPinnedSegment && newSegment->GetViewGrid().empty() &&
        newView->GetSegment() != newSegment)
        DeletePinnedSegment(newSegment);

    if (pane != nullptr && pane->GetTag() != 0)
        SendSegmentNotification(NotificationCode::SegmentDisplayModeChanged);
    return replaced;
}
