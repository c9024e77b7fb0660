// Unpinning a view: it goes back to its pane's segment (which first takes the pinned segment's
// state when it showed nothing), or a view of the segment's own class takes its cell; the pinned
// segment is deleted.
#include "workspace/segments/CSegmentManager.h"

#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/FollowedViewKeeper.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// An empty pane segment becomes a fusion segment with the pinned segment's state, so that a
// fusion view coming back finds its fusion there. Afterwards `paneSegment` names the segment that
// holds the panes; when the manager refuses, the old one stays.
void TurnIntoFusionSegment(CSegmentManager& manager, CSegment*& paneSegment, const CSegment& pinned)
{
    std::unique_ptr<CSegment> fusion = CSegmentManager::CreateSegment(CSegmentManager::kFusionSegment);
    if (!fusion)
        return;
    fusion->CopyFrom(pinned, false);
    const std::vector<ISegmentPane*> panes = paneSegment->GetPanes();
    CSegment* successor = fusion.get();
    manager.AssignPanes(successor, panes);
    if (manager.ReplaceSegment(paneSegment, fusion)) {
        paneSegment = successor;
        return;
    }
    // The panes go back to the segment that stays, which lays out the views they hold now.
    for (ISegmentPane* pane : panes)
        if (pane != nullptr)
            pane->SetSegment(paneSegment);
    manager.AssignPanes(paneSegment, panes);
}

// A view of the segment's own class takes the cell of `view`; null when none can be made or the
// pane refuses it (the made view is destroyed then).
ISegmentView* PutOwnViewInCell(CSegment& segment, ISegmentPane& pane, ISegmentView& view)
{
    const std::int32_t cell = pane.GetCellIndex(&view);
    ISegmentView* made = cell >= 0 ? segment.CreateView(pane, cell) : nullptr;
    if (made == nullptr)
        return nullptr;
    if (pane.ReplaceView(cell, made, true, false))
        return made;
    workspace::GetViewServices().DestroyView(*made);
    return nullptr;
}

// The cell the primary shows where the secondary's view stands: in the followed view while only
// the first view follows, else in the view at the same grid position.
PackedPosition CellOfPrimary(const CSegment& primary, PackedPosition gridPosition)
{
    PackedPosition key = gridPosition;
    if (!Settings::GetSyncAllViews() && primary.GetSyncGroup() != nullptr)
        key = primary.GetSyncGroup()->GetSyncViewKey();
    const ISegmentView* shown = primary.FindView(key);
    return shown != nullptr ? primary.GetViewPosition(shown) : PackedPosition::None();
}

// The pane's segment takes the view back into its grid; the views that showed images show the
// same cells again.
void PlaceViewBack(CSegment& segment)
{
    const FollowedViewKeeper keeper(segment, nullptr);
    PackedPosition gridPosition = PackedPosition::None();
    if (const ISegmentView* showing = segment.GetViewAtOrAfter(true, &gridPosition)) {
        const PackedPosition cell = segment.GetViewPosition(showing);
        segment.RebuildViewMap(false);
        segment.SetScrollOffset(cell, segment.GetViewGridPosition(showing));
    } else {
        segment.RebuildViewMap(true);
    }
}

// The pane's segment, empty before, shows the object the view showed in the view's cell (or its
// start position), synchronised as its group wants.
void ShowObjectOfView(CSegment& segment, const ISegmentView& view, const CSegment::ImagePtr& object)
{
    std::int32_t index = -1;
    if (object) {
        const CImageSet& set = segment.GetCurrentImageSetConst();
        const std::uint32_t found = set.IndexOf(object);
        if (found < set.GetCount())
            index = static_cast<std::int32_t>(found);
    }
    PackedPosition cell = segment.RebuildPositionTable(index, false);
    const PackedPosition gridPosition = segment.GetViewGridPosition(&view);
    if (cell.IsNone())
        cell = segment.GetDefaultStartPosition();
    if (!gridPosition.IsNone())
        segment.SetScrollOffset(cell, gridPosition);
    if (const CSegment* primary = segment.GetPrimarySegment())
        if (const PackedPosition followed = CellOfPrimary(*primary, gridPosition); !followed.IsNone())
            cell = followed;
    segment.Resynchronise(gridPosition, cell);
}

}

void CSegmentManager::DeletePinnedSegment(CSegment* segment)
{
    if (!ContainsSegment(segment))
        return;
    for (const std::unique_ptr<CSegment>& other : m_segments)
        if (other != nullptr && other.get() != segment && other->HasMprSegment(segment))
            other->RemoveMprSegment(segment);
    DeleteSegment(segment, nullptr, false);
}

void CSegmentManager::HandLeadToPaneSegment(CSegment& pinned, CSegment& paneSegment, const ISegmentView* leadView)
{
    if (!pinned.IsMprSegment() || pinned.GetSyncGroup() == nullptr || paneSegment.GetPrimarySegment() != &pinned)
        return;
    PackedPosition gridPosition(0, 0);
    if (leadView == nullptr)
        leadView = paneSegment.GetViewAtOrAfter(true, &gridPosition);
    else
        gridPosition = paneSegment.GetViewGridPosition(leadView);
    const PackedPosition cell = leadView != nullptr ? paneSegment.GetViewPosition(leadView) : PackedPosition::None();
    paneSegment.BecomePrimary(gridPosition, cell);
}

ISegmentView* CSegmentManager::UnpinView(ISegmentView* view)
{
    if (view == nullptr)
        return nullptr;
    if (view->GetPinState() == PinState::NotPinned)
        return view;
    CSegment* pinned = view->GetSegment();
    ISegmentPane* pane = view->GetPane();
    CSegment* paneSegment = pane != nullptr ? pane->GetSegment() : nullptr;
    if (pinned == nullptr || paneSegment == nullptr || pinned == paneSegment)
        return nullptr;
    const bool paneWasEmpty = paneSegment->GetImageSetConst().IsEmpty();
    const CSegment::ImagePtr object = GetContextImageOfView(*view);
    const bool sectionView = dynamic_cast<const ISectionView*>(view) != nullptr;

    if (paneWasEmpty && frames::ToViewType(view->GetViewKind()) == frames::ViewType::FusionImage)
        TurnIntoFusionSegment(*this, paneSegment, *pinned);

    ISegmentView* target = view;
    if (!paneSegment->AcceptsView(view)) {
        target = PutOwnViewInCell(*paneSegment, *pane, *view);
        if (target == nullptr)
            return nullptr;
        // A pane that destroys the view it let go at once took the pinned segment along with it.
        if (!ContainsSegment(pinned))
            pinned = nullptr;
    }
    if (paneWasEmpty && pinned != nullptr)
        paneSegment->CopyFrom(*pinned, sectionView && pinned->GetSegmentType() == kPinnedSegment);
    target->SetPinState(PinState::NotPinned, nullptr);

    PlaceViewBack(*paneSegment);
    if (paneWasEmpty)
        ShowObjectOfView(*paneSegment, *target, object);

    if (pinned != nullptr) {
        HandLeadToPaneSegment(*pinned, *paneSegment, target);
        DeletePinnedSegment(pinned);
    }

    target->RefreshColorMaps();
    return target;
}
