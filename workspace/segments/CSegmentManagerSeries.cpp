// Showing a series in a view and in the view's update group, and the slab and group flag of a
// view's update group.
#include "workspace/segments/CSegmentManager.h"

#include "core/geometry/Plane.h"
#include "frames/main/SeriesNavigation.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ISegmentWorkingArea.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/SegmentCorrelation.h"
#include "workspace/segments/SegmentNotifications.h"

#include <memory>

namespace {

using OrthogonalerPtr = utility::intrusive_ptr<COrthogonaler>;

// Two planes within this distance per component (or of their negation) are one slice.
constexpr double kSeriesStepPlaneTolerance = 0.01;

// The selection the view shows: the view folders' answer when the view has a frame side, else
// its view context's series (with the segment's key while the segment shows that series), else
// its segment's.
ImageSelection SelectionShownByView(ISegmentView& view)
{
    if (IFrameView* frameView = workspace::GetViewServices().AsFrameView(view))
        return frameView->GetViewImageSelection(false);
    const CSegment* segment = view.GetSegment();
    ImageSelection ofSegment = segment ? segment->GetImageSelection(0) : ImageSelection();
    const auto* context = dynamic_cast<const IViewContext*>(&view);
    const auto series = context ? context->GetSeriesObject() : nullptr;
    if (!series || series == ofSegment.series)
        return ofSegment;
    return ImageSelection(series, {});
}

ImageSelection BuildSelectionForKind(std::int32_t kind, const CSegmentManager::SeriesPtr& series)
{
    return workspace::GetViewServices().BuildImageSelection(kind, series, {});
}

// The image the view shows when it is an image view, else null.
CSegmentManager::ImagePtr CurrentImageOfImageView(const ISegmentView& view)
{
    const auto* imageView = dynamic_cast<const ISegmentImageView*>(&view);
    return imageView ? imageView->GetCurrentImage() : nullptr;
}

// The coupling of the section views the view belongs to, with its state and what the view showed
// before the series changes.
struct OrthogonalGroupState {
    OrthogonalerPtr group;
    COrthogonaler::State state;
    ImageSelection oldSelection;
};

OrthogonalGroupState TakeOrthogonalGroupState(ISegmentView* view)
{
    OrthogonalGroupState taken;
    const auto* section = dynamic_cast<const ISectionView*>(view);
    if (!section)
        return taken;
    taken.group = OrthogonalerPtr(section->GetOrthogonalGroup());
    if (taken.group) {
        taken.oldSelection = SelectionShownByView(*view);
        taken.state = taken.group->GetState();
    }
    return taken;
}

// Runs `step` on each member of the segment's update group that the manager still lists (a
// member may have gone with an earlier member's change) while each member's own group update
// waits, then runs the group update once for the segment left in charge: the segment itself while
// the manager still lists it (or never did), else the one that took over `pane`. False, with no
// group update, as soon as a step answers false.
template <class Step>
bool ChangeUpdateGroup(CSegmentManager& manager, CSegment& segment, ISegmentPane* pane, const Step& step)
{
    const bool wasListed = manager.ContainsSegment(&segment);
    const std::int32_t group = segment.GetGroupIndex();
    {
        const CSegmentManager::CLockUpdateGroup lock(static_cast<std::uint32_t>(group),
                                                     manager.GetLockedUpdateGroups());
        const CSegmentManager::SegmentList members = manager.GetSegments();
        for (CSegment* member : members)
            if (manager.ContainsSegment(member) && member->GetGroupIndex() == group && !step(*member))
                return false;
    }
    CSegment* inCharge = &segment;
    if (wasListed && !manager.ContainsSegment(&segment))
        inCharge = pane ? pane->GetSegment() : nullptr;
    if (inCharge)
        manager.UpdateGroup(inCharge);
    return true;
}

}

CSegmentManager::SeriesPtr CSegmentManager::StepSeriesOrStudy(ISegmentView* view, const SeriesPtr& series, bool forward)
{
    if (view == nullptr || !series)
        return nullptr;
    SeriesPtr target = frames::NextSeriesOrStudy(series, forward);
    if (target)
        ShowSeriesInView(view, target, false);
    return target;
}

void CSegmentManager::ShowSeriesInView(ISegmentView* view, SeriesPtr series, bool samePosition)
{
    if (!view)
        return;
    const ImagePtr current = CurrentImageOfImageView(*view);

    // The slice at the plane the view shows now, carried into the new series' space.
    if (samePosition && current) {
        const auto currentSeries = current->GetSeries();
        if (currentSeries.get() == static_cast<const odm::Series*>(series.get()))
            return;
        if (series && current->HasPlaneGeometry())
            if (const auto correlation = FindSegmentCorrelation(currentSeries.get(), series.get())) {
                const zolib::Plane mapped = correlation->MapPlane(current->GetPlaneGeometry()->GetPlane());
                if (const auto geometric = series->GetGeometricImageList(false))
                    for (const ImagePtr& candidate : *geometric) {
                        const ImagePlaneGeometry* geometry = candidate ? candidate->GetPlaneGeometry() : nullptr;
                        if (geometry &&
                            zolib::Plane::IsSamePlane(geometry->GetPlane(), mapped, kSeriesStepPlaneTolerance)) {
                            ShowObjectInView(view, candidate, 0, false, false);
                            return;
                        }
                    }
            }
    }

    // An image that refers to a second object is shown by its view alone.
    const bool servedAlone = current && current->HasSecondObject();
    ImageSelection selection = BuildSelectionForKind(view->GetViewKind(), series);
    if (!selection.series && frames::ToViewType(view->GetViewKind()) == frames::ViewType::FusionSection)
        selection = BuildSelectionForKind(frames::ToKind(frames::ViewType::Section), series);

    SendSegmentNotification(NotificationCode::SegmentDisplayModeChanged);

    if (selection.series && frames::ToViewType(view->GetViewKind()) != frames::ViewType::Reprojection && !servedAlone) {
        bool redirected = false;
        if (!ShowsSegmentImages(view))
            if (const ISegmentWorkingArea* area = GetEmbeddedWorkingAreaOfView(view))
                if (ISegmentView* first = area->GetFirstSectionView()) {
                    view = first;
                    redirected = true;
                }
        CSegment* segment = view->GetSegment();
        if (segment && segment->GetGroupIndex() != -1) {
            const OrthogonalGroupState orthogonal = TakeOrthogonalGroupState(view);
            const bool walked = ChangeUpdateGroup(*this, *segment, view->GetPane(), [&](CSegment& member) {
                ISegmentView* first = member.GetViewAtOrAfter(false, nullptr);
                return !first || ShowSelectionInView(first, selection, 0, nullptr);
            });
            if (!walked)
                return;
            if (orthogonal.group && orthogonal.oldSelection.series)
                orthogonal.group->RestoreStateForSelection(orthogonal.oldSelection, selection, orthogonal.state);
            if (redirected)
                SendSegmentNotification(NotificationCode::ActiveViewChanged, 0, 0);
            return;
        }
    }

    if (ShowSelectionInView(view, selection, 0, nullptr) || !series)
        return;
    if (const auto images = series->GetImageList())
        if (const ImagePtr first = images->GetFirst())
            ShowObjectInView(view, first, 0, false, false);
}

void CSegmentManager::ShowSeriesInView(IFrameView& view, const SeriesPtr& series, bool samePosition)
{
    if (ISegmentView* segmentView = workspace::SegmentViewOf(view))
        ShowSeriesInView(segmentView, series, samePosition);
}

namespace {

// The fused (which 1) or third (which 2) series into a view, or into every segment of its
// embedded working area's update group at once (the segment's first link bit marks that area).
bool ShowSeriesOfFusion(CSegmentManager& manager, ISegmentView* view, const CSegmentManager::SeriesPtr& series,
                        std::int32_t which)
{
    CSegment* segment = view ? view->GetSegment() : nullptr;
    const ImageSelection selection = BuildSelectionForKind(frames::ToKind(frames::ViewType::FusionSection), series);
    if (segment && segment->IsPairMember() && segment->GetGroupIndex() != -1) {
        ChangeUpdateGroup(manager, *segment, view->GetPane(), [&](CSegment& member) {
            ISegmentView* first = member.GetViewAtOrAfter(false, nullptr);
            if (ShowsSegmentImages(first))
                manager.ShowSelectionInView(first, selection, which, nullptr);
            return true;
        });
        return true;
    }
    manager.ShowSelectionInView(view, selection, which, nullptr);
    return true;
}

}

bool CSegmentManager::ShowFusedSeriesInView(ISegmentView* view, SeriesPtr series)
{
    return ShowSeriesOfFusion(*this, view, series, 1);
}

bool CSegmentManager::ShowThirdSeriesInView(ISegmentView* view, SeriesPtr series)
{
    return ShowSeriesOfFusion(*this, view, series, 2);
}

void CSegmentManager::ShowSelectionInGroup(CSegment* segment, const ImageSelection& selection)
{
    if (!segment)
        return;
    ISegmentView* first = segment->GetViewAtOrAfter(false, nullptr);
    OrthogonalGroupState orthogonal;
    if (ShowsSegmentImages(first))
        orthogonal = TakeOrthogonalGroupState(first);
    const bool walked = ChangeUpdateGroup(*this, *segment, first ? first->GetPane() : nullptr, [&](CSegment& member) {
        if (!member.IsPairMember())
            return true;
        ISegmentView* view = member.GetViewAtOrAfter(false, nullptr);
        if (!view)
            return true;
        // A member that shows the selection already means the group has it: nothing follows.
        const ImageSelection shown = SelectionShownByView(*view);
        if (shown.series == selection.series && shown.key == selection.key)
            return false;
        return ShowSelectionInView(view, selection, 0, nullptr);
    });
    if (walked && orthogonal.group)
        orthogonal.group->RestoreStateForSelection(orthogonal.oldSelection, selection, orthogonal.state);
}

void CSegmentManager::UpdateGroupOfView(ISegmentView* view, std::int32_t slabMode, double thickness)
{
    CSegment* segment = view ? view->GetSegment() : nullptr;
    if (!segment)
        return;
    segment->SetSlab(slabMode, thickness, false);
    if (segment->GetGroupFlag())
        UpdateGroup(segment);
}

void CSegmentManager::UpdateGroupOfView(IFrameView& view, std::int32_t slabMode, double thickness)
{
    if (ISegmentView* segmentView = workspace::SegmentViewOf(view))
        UpdateGroupOfView(segmentView, slabMode, thickness);
}

void CSegmentManager::SetSlabModeOfView(ISegmentView* view, std::int32_t slabMode)
{
    CSegment* segment = view ? view->GetSegment() : nullptr;
    if (!segment)
        return;
    segment->SetSlabMode(slabMode);
    if (segment->GetGroupFlag())
        UpdateGroup(segment);
}

void CSegmentManager::SetGroupFlagOfView(ISegmentView* view, bool flag)
{
    CSegment* segment = view ? view->GetSegment() : nullptr;
    if (!segment)
        return;
    const std::uint8_t value = flag ? 1 : 0;
    segment->SetGroupFlag(value);
    // The segments outside any group (number -1) share the flag as one group.
    for (const std::unique_ptr<CSegment>& member : m_segments)
        if (member && member->GetGroupIndex() == segment->GetGroupIndex())
            member->SetGroupFlag(value);
    if (segment->GetGroupFlag())
        UpdateGroup(segment);
    SendSegmentNotification(NotificationCode::MprModeChanged);
}
