// A pane leaves its segment: the remove mode's click, and a pane destroyed or reused by a layout.
#include "workspace/segments/CSegmentManager.h"

#include "app/notify/NotificationCode.h"
#include "workspace/panes/PaneMarkers.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/DivideMprSegments.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/SegmentNotifications.h"
#include "workspace/segments/SegmentOfPane.h"
#include "workspace/segments/SyncCancelQuestion.h"

#include <memory>

namespace {

// Leads a group or holds a link in one (the partner of a linked pair has a primary but no group).
bool LeadsOrFollowsAGroup(const CSegment& segment)
{
    const CSegment* primary = segment.GetPrimarySegment();
    return segment.GetSyncGroup() != nullptr || (primary != nullptr && primary->GetSyncGroup() != nullptr);
}

}

bool CSegmentManager::RemovePaneFromSegment(ISegmentPane* pane, bool goesAway, bool noConfirmation)
{
    CSegment* segment = SegmentOfPane(*this, pane);
    if (segment == nullptr)
        return false;
    if (pane->GetTag() != 0)
        SendSegmentNotification(NotificationCode::SegmentDisplayModeChanged);

    if (segment->GetPanes().size() <= 1) {
        // The only pane stays with its segment unless it goes away, which takes the segment along.
        if (!goesAway)
            return false;
        // Its views go with the pane: none is redrawn.
        DeleteSegment(segment, nullptr, false);
        if (m_synchronisationMode != 0)
            StartMagicSynchronisation(static_cast<std::int32_t>(m_synchronisationMode), true);
        return true;
    }

    // The pane's own segment is made before anything changes: when it cannot be made, the pane
    // stays bound to its segment and the synchronisation goes on.
    std::unique_ptr<CSegment> own;
    if (!goesAway) {
        own = CreateSegment(segment->GetSegmentType());
        if (!own)
            return false;
    }
    if (LeadsOrFollowsAGroup(*segment)) {
        if (!noConfirmation && !ConfirmSynchronisationCancel())
            return false;
        segment->StopSynchronisation(true);
    }
    segment->RemovePane(pane, false);

    if (own) {
        CSegment* added = own.get();
        added->CopyFrom(*segment, false);
        AssignPanes(added, {pane});
        DivideMprSegments(*segment, *added);
        AddSegment(std::move(own));
        added->ClearIfNoViews();
        added->UpdateAllViews(false, false);
        added->NotifyThumbnailPalettes();
    }

    segment->ClearIfNoViews();
    JoinRunningSynchronisation(segment);
    segment->UpdateAllViews(false, false);
    return true;
}

bool CSegmentManager::RemovePaneFromSegment(IFramePane& pane)
{
    ISegmentPane* segmentPane = SegmentPaneOf(&pane);
    return segmentPane != nullptr && RemovePaneFromSegment(segmentPane, false, false);
}
