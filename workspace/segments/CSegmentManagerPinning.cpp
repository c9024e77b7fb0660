// Pinning a view out of its pane's segment into a segment of its own, changing why a view is
// pinned, and redrawing a view whose pin changed.
#include "workspace/segments/CSegmentManager.h"

#include "app/notify/NotificationCode.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/FollowedViewKeeper.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentNotifications.h"
#include "workspace/neighbours/Views.h"

#include <memory>

namespace {

// Every synced secondary of a primary faces the primary's views anew: a view that was pinned or
// unpinned changes which cells they lay out.
void RebuildFollowerMaps(const CSegment* segment)
{
    if (segment != nullptr && segment->GetSyncGroup() != nullptr)
        segment->GetSyncGroup()->RebuildSyncedViewMaps();
}

}

// The view leaves the pane's segment for a new pinned segment of the kind, which copies the pane's
// segment; the pane's segment lays its other views out again. Null when no segment of the kind
// can be made (nothing has changed then).
CSegment* CSegmentManager::PinIntoOwnSegment(ISegmentView* view, PinState pinState, std::int32_t kind)
{
    CSegment* paneSegment = view->GetSegment();
    std::unique_ptr<CSegment> pinned = CreateSegment(kind);
    if (!pinned)
        return nullptr;
    pinned->CopyFrom(*paneSegment, false);
    pinned->AdoptView(view);
    view->SetPinState(pinState, pinned.get());
    // A view pinned by the user that shows nothing keeps nothing of the pane's images either. Only
    // the images go: the pinned kind's own emptying would hand the cell of a view of another class
    // to a new image view, and the pane would destroy the view being pinned.
    if (pinState == PinState::ByUser && view->IsEmpty())
        pinned->CSegment::Clear();

    {
        const FollowedViewKeeper keeper(*paneSegment, view);
        paneSegment->OnViewPinnedAway(view);
    }
    const bool paneSegmentHasNoView = paneSegment->GetViewGrid().empty();
    if (paneSegmentHasNoView)
        paneSegment->MarkUnsynced();

    CSegment* added = AddSegment(std::move(pinned));
    if (paneSegmentHasNoView && paneSegment->GetSegmentType() != GetDefaultSegmentKind())
        if (CSegment* converted = ConvertToDefaultKind(paneSegment))
            paneSegment = converted;
    if (kind == kMprSegment) {
        paneSegment->AddMprSegment(added);
        if (auto* mpr = dynamic_cast<CSegment_MPR*>(added))
            mpr->SetSourceSegment(paneSegment);
    }
    return added;
}

bool CSegmentManager::PinView(ISegmentView* view, PinState pinState, PinRedraw redraw, std::int32_t kind)
{
    if (view == nullptr || view->GetSegment() == nullptr)
        return false;
    ISegmentPane* pane = view->GetPane();
    if (pinState == PinState::NotPinned && (pane == nullptr || pane->GetSegment() == nullptr))
        return false;
    if (pane != nullptr && pane->GetTag() != 0)
        SendSegmentNotification(NotificationCode::SegmentDisplayModeChanged);

    const PinState previous = view->GetPinState();
    ISegmentView* resulting = view;
    if (pinState == PinState::NotPinned) {
        resulting = UnpinView(view);
        if (resulting == nullptr)
            return false;
    } else if (previous == PinState::ByOtherView) {
        CSegment* own = view->GetSegment();
        view->SetPinState(pinState, own);
        // Pinned by the user, an MPR segment no longer follows or leads its group.
        if (own->IsMprSegment() && pinState == PinState::ByUser)
            own->MarkUnsynced();
        redraw = PinRedraw::No;
    } else if (previous == PinState::NotPinned) {
        if (PinIntoOwnSegment(view, pinState, kind) == nullptr)
            return false;
    }

    RedrawPinnedView(resulting);

    CSegment* segment = resulting->GetSegment();
    const bool pinChanged = (previous == PinState::NotPinned) != (pinState == PinState::NotPinned);
    if (pinChanged && Settings::GetSyncAllViews()) {
        RebuildFollowerMaps(segment);
        // The pane's segment is the primary whose views its followers face.
        if (pane != nullptr && pane->GetSegment() != segment)
            RebuildFollowerMaps(pane->GetSegment());
    }
    if (redraw == PinRedraw::Yes && segment != nullptr) {
        if (segment->GetSyncGroup() != nullptr)
            segment->GetSyncGroup()->RelayoutSecondaries(true);
        segment->UpdateAllViews(false, false);
    }

    SendSegmentNotification(NotificationCode::ViewPinChanged, static_cast<UINT_PTR>(previous),
                            static_cast<UINT_PTR>(pinState));
    return true;
}

bool CSegmentManager::PinView(IFrameView& view, bool pin, PinRedraw redraw, std::int32_t kind)
{
    ISegmentView* segmentView = workspace::SegmentViewOf(view);
    if (segmentView == nullptr)
        return false;
    return PinView(segmentView, pin ? PinState::ByUser : PinState::NotPinned, redraw, kind);
}

void CSegmentManager::RedrawPinnedView(ISegmentView* view)
{
    if (view == nullptr)
        return;
    if (ISegmentPane* pane = view->GetPane())
        if (const std::int32_t cell = pane->GetCellIndex(view); cell >= 0)
            pane->DrawCellFrame(cell);
    // A 3D view keeps its last rendering until it is told to render anew.
    if (auto* view3D = dynamic_cast<I3DView*>(view))
        view3D->MarkForNewRendering();
    view->Invalidate(FALSE);
}
