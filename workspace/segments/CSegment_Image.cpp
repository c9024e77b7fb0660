// The 2D image segment: its views and the queries at grid positions and against the cells its
// views show.
#include "workspace/segments/CSegment_Image.h"

#include "objectmodel/Image.h"
#include "workspace/segments/CSegmentSlabBuild.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"

#include <algorithm>

// Answers queries by turning a view or a grid position into an index, and the index into an image
// of the current set. The plane queries build on each other in the same way, from view to position
// to image to plane. The two point queries share one helper, which finds the cell behind a view
// and reduces the point to a single number that the cell's own functions then judge.
CSegment_Image::CSegment_Image() = default;

// The slice order goes before the image set, which the base part then deletes.
CSegment_Image::~CSegment_Image()
{
    m_sliceOrder.clear();
}

std::int32_t CSegment_Image::GetSegmentType() const
{
    return 0;
}

ISegmentView* CSegment_Image::CreateView(ISegmentPane& pane, std::int32_t)
{
    ImageData::ViewSettings settings;
    // The settings are read for no particular cell, so the cell argument plays no part in them.
    GetViewSettingsAt(settings, PackedPosition::None(), false);
    return workspace::GetViewServices().CreateImageViewInPane(pane, &settings);
}

bool CSegment_Image::IsViewEmpty(const ISegmentView* view) const
{
    const auto* imageView = dynamic_cast<const ISegmentImageView*>(view);
    // A null view or one of another kind fails the cast and counts as empty too.
    return imageView == nullptr || !imageView->GetShownImage();
}

bool CSegment_Image::IsViewShowingLocalizer(const ISegmentView* view) const
{
    const auto* imageView = dynamic_cast<const ISegmentImageView*>(view);
    if (!imageView)
        return false;
    const ImagePtr shown = imageView->GetShownImage();
    return shown && shown->IsLocalizer();
}

std::int32_t CSegment_Image::GetScrollStep(const ISegmentView* view, std::int32_t unit, std::int32_t kind) const
{
    const auto* imageView = dynamic_cast<const ISegmentImageView*>(view);
    // While a cine plays, the step is one whatever the unit and kind, so this comes before any
    // pane is asked.
    if (imageView && imageView->IsCinePlaying())
        return 1;
    const ISegmentPane* pane = view ? view->GetPane() : nullptr;
    if (!pane)
        return 1;
    std::int32_t step = 1;
    if (unit == 0) {
        // In matrix mode a page is the pane's row count and a line stays at 1: with 4 rows, kind 2
        // gives 4 and kind 1 gives 1. In other modes the pane's own step sizes decide.
        if (m_displayMode == SegmentDisplayMode::Matrix)
            step = kind == 2 ? pane->GetRows() : 1;
        else if (kind == 1)
            step = pane->GetStepSize(0);
        else if (kind == 2)
            step = pane->GetStepSize(1);
    } else if (unit == 2 && m_displayMode == SegmentDisplayMode::Matrix && kind == 2) {
        step = pane->GetColumns();
    }
    // A pane that reports 0 or less still gives a step of one.
    return std::max(step, 1);
}

std::int32_t CSegment_Image::GetImageCount() const
{
    return static_cast<std::int32_t>(GetImageSetConst().GetCount());
}

CSegment::ImagePtr CSegment_Image::GetImageAtPosition(PackedPosition position) const
{
    const std::int32_t index = GetImageIndexAt(position);
    // The sign is tested before the cast, as -1 would turn into a huge unsigned index.
    return index < 0 ? nullptr : GetCurrentImageSetConst().GetImage(static_cast<std::uint32_t>(index));
}

bool CSegment_Image::GetImagePlaneAtPosition(PackedPosition position, zolib::Plane& plane) const
{
    return GetImagePlane(GetImageAtPosition(position), plane);
}

bool CSegment_Image::GetImagePlaneOfView(const ISegmentView* view, zolib::Plane& plane) const
{
    return GetImagePlaneAtPosition(GetViewPosition(view), plane);
}

bool CSegment_Image::RefusesSynchronisation(std::int32_t) const
{
    return !GetCurrentImageSetConst().IsSingleSeries();
}

namespace {

// The cell a view of the segment shows with the position of a point along the normal of the
// cell's image (the plane moved through the point), or null when the view shows no image.
const PositionCell* ImageSegmentCellAtPoint(const CSegment& segment, const ISegmentView* view,
                                            const zolib::Point3& point, double& position)
{
    const PackedPosition grid = segment.GetViewGridPosition(view);
    const PackedPosition size = segment.GetGridSize();
    // Tested before the scroll offset is added: column -1 with a scroll of 3 would otherwise pass
    // for cell 2.
    if (grid.column < 0 || grid.row < 0 || grid.column >= size.column || grid.row >= size.row)
        return nullptr;
    const PackedPosition scroll = segment.GetScrollPosition();
    // Grid positions count from the scrolled corner: scroll column 3 and grid column 1 give cell
    // column 4.
    const PackedPosition cellPosition{scroll.column + grid.column, scroll.row + grid.row};
    const std::int32_t index = segment.GetImageIndexAt(cellPosition);
    if (index < 0)
        return nullptr;
    const CSegment::ImagePtr image = segment.GetCurrentImageSetConst().GetImage(static_cast<std::uint32_t>(index));
    if (!image)
        return nullptr;
    std::optional<zolib::Plane> plane = UsablePlaneOf(image.get());
    if (!plane)
        return nullptr;
    plane->PassThrough(point);
    // With the normal (0, 0, 1) and the point (5, 7, 12), the moved plane has D = -12 and the
    // position is 12.
    position = -plane->D();
    return segment.GetPositionTable().Find(cellPosition.column, cellPosition.row);
}

}

PointDistance CSegment_Image::GetPointDistanceInView(const ISegmentView* view, const zolib::Point3& point) const
{
    double position = 0.0;
    const PositionCell* cell = ImageSegmentCellAtPoint(*this, view, point, position);
    // The position is set only when the helper gets as far as the table, so the cell is tested
    // first. A cell without a distance function gives the same default result as no cell.
    if (!cell || !cell->distance)
        return {};
    return cell->distance(position);
}

bool CSegment_Image::IsPointInCellRange(const ISegmentView* view, const zolib::Point3& point) const
{
    double position = 0.0;
    const PositionCell* cell = ImageSegmentCellAtPoint(*this, view, point, position);
    return cell && cell->contains && cell->contains(position);
}
