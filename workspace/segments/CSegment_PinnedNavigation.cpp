// Stepping a pinned view: a section view along its range, a transversal view along its path, a
// 3D or section view through the free dimension, an analysis view through its analysis.
#include "workspace/segments/CSegment_Pinned.h"

#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesSubset.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/IQuantitativeAnalysisView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ISegmentWorkingArea.h"
#include "workspace/segments/ITransversalController.h"
#include "workspace/segments/SectionSliceStep.h"
#include "workspace/segments/ScrollStepUnits.h"
#include "workspace/segments/SegmentShowing.h"
#include "workspace/segments/ViewMeasurements.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A section view's position does not count as moved within this distance of a range end.
constexpr double kPinnedNavRangeMargin = 0.01;

// The controller of the view when it is a transversal view of a curved reformation; null for any
// other view (and for a transversal view that has lost its controller).
ITransversalController* PinnedNavTransversalController(ISegmentView* view)
{
    const auto* section = dynamic_cast<const ISectionView*>(view);
    return section && section->IsCPRTransversalView() ? view->GetTransversalController() : nullptr;
}

bool PinnedNavIsTransversal(const ISegmentView* view)
{
    const auto* section = dynamic_cast<const ISectionView*>(view);
    return section && section->IsCPRTransversalView();
}

// Towards the path's start (backward) or its end; never along an empty path or one of length 0.
bool PinnedNavTransversalCanMove(const ITransversalController* controller, bool backward)
{
    if (!controller)
        return false;
    const std::vector<double> path = controller->GetPathPositions();
    if (path.empty() || path.back() == 0.0)
        return false;
    const double distance = controller->GetDistance(2);
    return backward ? distance > 0.0 : distance < path.back();
}

// Backward moves towards the range maximum, forward towards the minimum.
bool PinnedNavSectionCanMove(const ISectionView& section, bool backward)
{
    if (!section.HasRange())
        return false;
    return backward ? section.GetSectionPosition() < section.GetRangeMaximum() - kPinnedNavRangeMargin
                    : section.GetSectionPosition() > section.GetRangeMinimum() + kPinnedNavRangeMargin;
}

// Raised to the minimum first, then lowered to the maximum: an empty range (minimum above
// maximum) gives the maximum rather than anything outside both ends.
double PinnedNavLimitToRange(double position, const ISectionView& section)
{
    return std::min(std::max(position, section.GetRangeMinimum()), section.GetRangeMaximum());
}

// The section's new position for a step of `delta` of the kind; a positive delta moves towards
// the range minimum.
double PinnedNavSteppedPosition(const ISectionView& section, std::int32_t delta, std::int32_t stepKind)
{
    const double spacing = SliceStep(section.GetSliceSpacing());
    const double position = section.GetSectionPosition();
    switch (stepKind) {
    case kScrollStepTenth:
        return position - (delta / 10.0) * spacing;
    case kScrollStepWhole:
        return position - delta * spacing;
    case kScrollStepPage:
        return position - delta * spacing * 10.0;
    default:
        return position - delta;
    }
}

std::int32_t PinnedNavDimensionTarget(const ISegmentView& view)
{
    const ISegmentPane* pane = view.GetPane();
    const ISegmentWorkingArea* area = pane ? pane->GetWorkingArea() : nullptr;
    return area ? area->GetDimensionTarget() : 0;
}

// The analysis view shows the image `delta` points away from the one its segment shows, passing
// over absent points; nothing at either end of the analysis.
void PinnedNavStepAnalysis(IQuantitativeAnalysisView& view, std::int32_t delta)
{
    IQuantitativeAnalysis* analysis = view.GetAnalysis();
    const CSegment* attached = view.GetAttachedSegment();
    if (!analysis || !attached)
        return;
    const auto* imageView = dynamic_cast<const ISegmentImageView*>(attached->GetViewAtOrAfter(false, nullptr));
    const CSegment::ImagePtr image = imageView ? imageView->GetCurrentImage() : nullptr;
    if (!image)
        return;
    const std::int32_t current = analysis->GetImageIndex(image);
    // An image outside the analysis gives no place to step from.
    if (current < 0)
        return;
    const std::vector<std::int64_t> points = analysis->GetPoints();
    const auto count = static_cast<std::int64_t>(points.size());
    const std::int64_t direction = delta > 0 ? 1 : -1;
    std::int64_t next = std::int64_t{current} + delta;
    while (next >= 0 && next < count && points[static_cast<std::size_t>(next)] == -1)
        next += direction;
    if (next < 0 || next >= count)
        return;
    const std::vector<CSegment::ImagePtr> group = analysis->GetGroupImages(image);
    if (next < static_cast<std::int64_t>(group.size()))
        view.ShowImage(group[static_cast<std::size_t>(next)]);
}

}

bool CSegment_Pinned::CanScroll(const ISegmentView* view, bool backward) const
{
    ISegmentView* pinned = GetPinnedView();
    if (PinnedNavIsTransversal(pinned))
        return PinnedNavTransversalCanMove(PinnedNavTransversalController(pinned), backward);
    if (const auto* section = dynamic_cast<const ISectionView*>(view))
        return PinnedNavSectionCanMove(*section, backward);
    return CSegmentWithImageSet::CanScroll(view, backward);
}

bool CSegment_Pinned::CanScrollBack() const
{
    ISegmentView* pinned = GetPinnedView();
    if (PinnedNavIsTransversal(pinned))
        return PinnedNavTransversalCanMove(PinnedNavTransversalController(pinned), true);
    if (const auto* section = PinnedViewAs<ISectionView>())
        return PinnedNavSectionCanMove(*section, true);
    return CSegmentWithImageSet::CanScrollBack();
}

bool CSegment_Pinned::CanScrollForward() const
{
    ISegmentView* pinned = GetPinnedView();
    if (PinnedNavIsTransversal(pinned))
        return PinnedNavTransversalCanMove(PinnedNavTransversalController(pinned), false);
    if (const auto* section = PinnedViewAs<ISectionView>())
        return PinnedNavSectionCanMove(*section, false);
    return CSegmentWithImageSet::CanScrollForward();
}

void CSegment_Pinned::ScrollToStart()
{
    if (!CanScrollBack())
        return;
    ISegmentView* pinned = GetPinnedView();
    if (PinnedNavIsTransversal(pinned)) {
        if (ITransversalController* controller = PinnedNavTransversalController(pinned))
            controller->MoveBy(-controller->GetDistance(2));
        return;
    }
    if (auto* section = PinnedViewAs<ISectionView>()) {
        if (section->HasRange())
            section->SetSectionPosition(section->GetRangeMaximum());
        return;
    }
    CSegmentWithImageSet::ScrollToStart();
}

void CSegment_Pinned::ScrollToEnd()
{
    if (!CanScrollForward())
        return;
    ISegmentView* pinned = GetPinnedView();
    if (PinnedNavIsTransversal(pinned)) {
        if (ITransversalController* controller = PinnedNavTransversalController(pinned)) {
            const std::vector<double> path = controller->GetPathPositions();
            const double length = path.empty() ? 0.0 : path.back();
            controller->MoveBy(length - controller->GetDistance(2));
        }
        return;
    }
    if (auto* section = PinnedViewAs<ISectionView>()) {
        if (section->HasRange())
            section->SetSectionPosition(section->GetRangeMinimum());
        return;
    }
    CSegmentWithImageSet::ScrollToEnd();
}

void CSegment_Pinned::Scroll(std::int32_t delta, std::int32_t unit, std::int32_t stepKind)
{
    if (delta == 0)
        return;
    ISegmentView* view = GetPinnedView();
    if (!view)
        return;
    if ((unit == kScrollUnitColumn && PinnedNavDimensionTarget(*view) != 0) || HasImageView()) {
        CSegmentWithImageSet::Scroll(delta, unit, stepKind);
        return;
    }
    OnBeforeMove(false);

    auto* section = dynamic_cast<ISectionView*>(view);
    if (unit == kScrollUnitColumn) {
        if (!section && !dynamic_cast<I3DView*>(view))
            return;
        const ImageSelection selection = GetImageSelection(0);
        const odm::DimensionCursor cursor = selection.GetDimensionCursor(false);
        if (cursor.positions.empty())
            return;
        const auto last = static_cast<std::int64_t>(cursor.positions.size()) - 1;
        const std::int64_t index = std::min(std::max<std::int64_t>(std::int64_t{cursor.current} + delta, 0), last);
        const ImageSelection moved(selection.series, cursor.positions[static_cast<std::size_t>(index)]);
        FusionSettings fusion = GetFusionSettings();
        const bool passFusion = fusion.IsCorrelationValid();
        if (passFusion)
            fusion.SetBaseSeries(segmentshowing::ToFusionSelection(moved));
        SetImageSelection(moved, true, nullptr, GetViewGridPosition(view), passFusion ? &fusion : nullptr, true,
                          m_slabMode, m_slabThickness, false);
    } else if (PinnedNavIsTransversal(view)) {
        const double distance = stepKind == kScrollStepTenth  ? delta * 0.1
                                : stepKind == kScrollStepPage ? delta * 10.0
                                                              : static_cast<double>(delta);
        ITransversalController* controller = PinnedNavTransversalController(view);
        if (controller && distance != 0.0)
            controller->MoveBy(distance);
    } else if (section) {
        if (section->AcceptsStep() && section->HasRange())
            section->SetSectionPosition(
                PinnedNavLimitToRange(PinnedNavSteppedPosition(*section, delta, stepKind), *section));
    } else if (auto* analysisView = dynamic_cast<IQuantitativeAnalysisView*>(view)) {
        PinnedNavStepAnalysis(*analysisView, delta);
        return;
    }

    // A density profile over a slab follows the section to its new place.
    if (section && m_slabMode > 0 && GetSlabThickness() > GetMinSlabThickness()) {
        if (const ViewMeasurements told = ViewMeasurements::Of(*view))
            told.measurements->UpdateDensityProfiles(told.view);
    }
}

void CSegment_Pinned::GoToSelectedPoint()
{
    ISegmentView* view = GetPinnedView();
    if (!view)
        return;
    if (dynamic_cast<I3DView*>(view) || dynamic_cast<ISectionView*>(view)) {
        view->GoToSelectedPoint();
        return;
    }
    if (const auto* imageView = dynamic_cast<const ISegmentImageView*>(view)) {
        // An image made from other images shows the point through its sources: only its mark
        // moves.
        const ImagePtr image = imageView->GetCurrentImage();
        if (image && image->HasSourceReferences())
            view->Invalidate(FALSE);
        else
            CSegmentWithImageSet::GoToSelectedPoint();
    }
}

void CSegment_Pinned::OnBeforeMove(bool) {}
