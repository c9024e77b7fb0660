// Changes the manager carries from one segment to others: update groups, reference lines,
// re-sorted series, changed registrations and rebuilt series dimensions.
#include "workspace/segments/CSegmentManager.h"

#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/DimensionIndex.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/CachedGetters.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ISegmentWorkingArea.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/SegmentShowing.h"

namespace {

using segmentshowing::SameSelection;

// A member of the group takes the source's selection in its active view, with the object that view
// shows and the member's own slab unless both carry the group flag.
void TakeGroupSelection(CSegment& member, const ImageSelection& selection, const FusionSettings& fusion,
                        bool sharedSlab, std::int32_t slabMode, double thickness)
{
    PackedPosition gridPosition;
    ISegmentView* active = member.GetActiveView(false, &gridPosition);
    const CSegment::ImagePtr object = active ? GetContextImageOfView(*active) : nullptr;
    const std::int32_t mode = sharedSlab ? slabMode : member.GetSlabMode();
    const double memberThickness = sharedSlab ? thickness : member.GetSlabThickness();
    member.SetImageSelection(selection, true, object, gridPosition, fusion.IsCorrelationValid() ? &fusion : nullptr,
                             true, mode, memberThickness, false);
}

// A member of the group takes the source's fusion method, display type and fused and third series.
void TakeGroupFusion(CSegment& member, const FusionSettings& fusion)
{
    member.SetFusionMode(fusion.GetFusionMethod());
    const FusionSettings own = member.GetFusionSettings();
    const FusionRegion region = own.GetDisplayType() == fusion.GetDisplayType() ? own.GetRegion() : fusion.GetRegion();
    member.SetFusionDisplayType(fusion.GetDisplayType(), region, fusion.GetAlternateSide() ? 1 : 0);
    if (!SameSelection(member.GetImageSelection(1), segmentshowing::FromFusionSelection(fusion.GetFusedSeries())))
        member.SetFusedSeriesFrom(fusion);
    if (!SameSelection(member.GetImageSelection(2), segmentshowing::FromFusionSelection(fusion.GetThirdSeries())))
        member.SetThirdSeriesFrom(fusion);
}

}

void CSegmentManager::UpdateGroup(CSegment* segment)
{
    if (!segment)
        return;
    const std::int32_t group = segment->GetGroupIndex();
    if (group == -1 || IsUpdateGroupLocked(static_cast<std::uint32_t>(group)))
        return;
    // A member that hands the change on while this update runs reaches the test above and stops.
    const CLockUpdateGroup lock(static_cast<std::uint32_t>(group), m_lockedUpdateGroups);

    const ImageSelection selection = segment->GetImageSelection(0);
    const FusionSettings fusion = segment->GetFusionSettings();
    const std::int32_t slabMode = segment->GetSlabMode();
    const double thickness = segment->GetSlabThickness();
    const bool linked = segment->IsPairMember();
    const bool grouped = segment->GetGroupFlag() != 0;
    ISegmentView* first = segment->GetViewAtOrAfter(false, nullptr);
    // A source shown in curved-reformation views hands no fusion to its group.
    const bool carriesFusion = linked && (first == nullptr || ShowsSegmentImages(first));

    const SegmentList members = GetSegments();
    for (CSegment* member : members) {
        if (member == segment || !ContainsSegment(member) || member->GetGroupIndex() != group ||
            member->GetSegmentType() != kPinnedSegment)
            continue;
        const bool sharedSlab = grouped && member->GetGroupFlag() != 0;
        if (linked && !SameSelection(member->GetImageSelection(0), selection))
            TakeGroupSelection(*member, selection, fusion, sharedSlab, slabMode, thickness);
        if (sharedSlab && (member->GetSlabMode() != slabMode || member->GetSlabThickness() != thickness))
            member->SetSlab(slabMode, thickness, false);
        if (carriesFusion)
            TakeGroupFusion(*member, fusion);
    }

    // A curved-reformation display follows the series its section views show.
    if (ISegmentWorkingArea* area = GetEmbeddedWorkingAreaOfView(first))
        area->OpenForSeries();
}

void CSegmentManager::RefreshSegmentsOfSeries(const std::set<SeriesPtr>& series)
{
    if (series.empty())
        return;
    for (std::size_t index = 0; index < m_segments.size(); ++index) {
        CSegment* segment = m_segments[index].get();
        if (segment == nullptr)
            continue;
        const SeriesPtr shown = segment->GetSeries();
        if (shown && series.contains(shown))
            segment->RefreshImageSet();
    }
}

namespace {

// Whether the series can give reference lines to other segments: only plain slices with plane
// geometry can; a series of derived images shows none.
bool SeriesHasReferenceLines(const CSegmentManager::SeriesPtr& series)
{
    if (!series || series->HasImageTableEntries())
        return false;
    const auto geometric = series->GetGeometricImageList(false);
    return geometric && !geometric->empty();
}

}

void CSegmentManager::UpdateReferenceLines(ISegmentView* sourceView, bool show)
{
    if (m_assigningPanes || !sourceView)
        return;
    if (!Settings::GetReferenceLineVisibleFirstLast() && !Settings::GetReferenceLineVisibleSelected())
        return;
    const CSegment* source = sourceView->GetSegment();
    if (!source)
        return;
    const bool hasLines = SeriesHasReferenceLines(workspace::GetViewServices().GetViewSeriesObject(*sourceView, true));
    for (std::size_t index = 0; index < m_segments.size(); ++index) {
        CSegment* segment = m_segments[index].get();
        if (segment == nullptr)
            continue;
        if (!hasLines || segment == source)
            segment->InvalidateViews(false);
        else if (!segment->GetViewGrid().empty() && !segment->GetImageSetConst().IsEmpty())
            segment->UpdateReferenceLines(sourceView, show);
    }
}

void CSegmentManager::OnCorrelationsChanged(bool flag)
{
    // Showing a series again may replace segments: the walk goes over the list as it was and
    // passes segments that went meanwhile.
    const SegmentList segments = GetSegments();
    for (CSegment* segment : segments) {
        if (!ContainsSegment(segment) || segment->OnCorrelationsChanged(flag))
            continue;
        const SeriesPtr series = segment->GetSeries();
        ISegmentView* first = segment->GetViewAtOrAfter(false, nullptr);
        if (series && first)
            ShowSeriesInView(first, series, false);
    }
    ApplySyncViewsMode(false, false);
}

namespace {

// A selection of the series whose key leaves a dimension open takes the series' first position
// with that dimension open (or its first position); false for a selection of another series.
bool NormaliseSelectionOf(ImageSelection& selection, const CSegmentManager::SeriesPtr& series)
{
    if (!selection.series || selection.series != series)
        return false;
    if (DimensionIndex::Find(selection.key, -1) >= 0)
        selection.SelectFirstPosition();
    return true;
}

// The open dimension of the key goes to the stack that holds the object the view shows.
void FollowShownObject(ImageSelection& selection, const ISegmentView& view)
{
    const std::int32_t open = DimensionIndex::Find(selection.key, -1);
    if (selection.key.empty() || open < 0)
        return;
    const CSegment::ImagePtr object = GetContextImageOfView(view);
    if (!object)
        return;
    const std::vector<std::int32_t> index = object->GetDimensionIndexValues();
    std::vector<std::int32_t> key = selection.series->GetDimensionPosition(open, &index);
    if (!key.empty())
        selection.key = std::move(key);
}

// The view in the cell the given view held: showing a selection may put a view of another class
// there.
class ViewCell {
public:
    explicit ViewCell(ISegmentView* view)
        : m_view(view), m_pane(view ? view->GetPane() : nullptr), m_cell(m_pane ? m_pane->GetCellIndex(view) : -1)
    {
    }
    ISegmentView* Current() const
    {
        if (!m_pane || m_cell < 0)
            return m_view;
        return m_pane->GetView(m_cell);
    }

private:
    ISegmentView* m_view;
    ISegmentPane* m_pane;
    std::int32_t m_cell;
};

}

void CSegmentManager::ReapplySelectionsOfSeries(const SeriesPtr& series)
{
    if (!series)
        return;
    const SegmentList segments = GetSegments();
    for (CSegment* segment : segments) {
        if (!ContainsSegment(segment))
            continue;
        ISegmentView* active = segment->GetActiveView(false, nullptr);
        if (!active || frames::ToViewType(active->GetViewKind()) == frames::ViewType::Reprojection)
            continue;
        // Everything is read before anything is shown: showing may replace the segment.
        ImageSelection shown = segment->GetImageSelection(0);
        ImageSelection fused = segment->GetImageSelection(1);
        ImageSelection third = segment->GetImageSelection(2);
        const FusionSettings fusion = segment->GetFusionSettings();
        // The third layer is tested against the fused one as it is after the second step.
        ImageSelection fusedOfSettings = segmentshowing::FromFusionSelection(fusion.GetFusedSeries());
        const ViewCell cell(active);

        if (NormaliseSelectionOf(shown, series)) {
            FollowShownObject(shown, *active);
            ShowSelectionInView(active, shown, 0, nullptr);
        }
        if (NormaliseSelectionOf(fused, series) &&
            segmentshowing::CanFuseWithSeries(segmentshowing::FromFusionSelection(fusion.GetBaseSeries()), fused)) {
            fusedOfSettings = fused;
            ShowSelectionInView(cell.Current(), fused, 1, nullptr);
        }
        if (NormaliseSelectionOf(third, series) && segmentshowing::CanFuseSelections(fusedOfSettings, third))
            ShowSelectionInView(cell.Current(), third, 2, nullptr);
    }
}
