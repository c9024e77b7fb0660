// How a density area shows: its closed outline, the open path while it is drawn, where it is
// visible on sections, and its bounding box in window pixels as the label boxes see it.
#include "measurements/objects/CMeasurementDensityArea.h"

#include "app/core/CViewContext.h"
#include "core/geometry/FreemanCode.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/BoxOutlineQueries.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/VisiblePointMask.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CRect.h"
#include "views/base/CBaseView.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"
#include "workspace/segments/ISection.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How near to 1 the root of the dot product of two unit normals is for the planes to be parallel,
// and how far apart their distance terms may be for them to be one plane.
constexpr double kSamePlaneTolerance = 0.05;
// No window coordinate reaches this far; an outline corner beyond it has no place on the screen.
constexpr double kFarthestWindowCoordinate = 1e9;

bool HasWindowPlace(const zolib::Point2& point)
{
    return std::fabs(point.x) < kFarthestWindowCoordinate && std::fabs(point.y) < kFarthestWindowCoordinate;
}

// Rounded as the vertices' window points are; only for a coordinate with a window place.
LONG ToWindowCoordinate(double coordinate)
{
    return static_cast<LONG>(std::lround(coordinate));
}

// Values computed while the area is moved describe the outline where it lies and start the drag
// afresh from the mouse: the move waiting for Draw is applied first, so that the outline is where
// the mouse took it, and after a fresh start the drag goes on from that outline rather than from
// where the drag began, which would throw the area back.
template <typename Recompute>
bool RecomputeWhileMoved(CMeasurementDensityArea& area, CBaseView* view, std::int32_t flags, Recompute recompute)
{
    if ((flags & measurements::kHitHandle) == 0)
        return recompute();
    area.ApplyPendingMove(view, flags);
    const zolib::Point2 start = area.GetDragStart();
    const bool result = recompute();
    if (area.GetDragStart().x != start.x || area.GetDragStart().y != start.y)
        area.RebuildDragPolygon(view, flags);
    return result;
}

bool IsSamePlane(const zolib::Plane& plane, const zolib::Plane& other)
{
    const double dot = plane.A() * other.A() + plane.B() * other.B() + plane.C() * other.C();
    // A negative product (normals apart by more than a right angle) has no root and never agrees.
    return std::fabs(std::sqrt(dot) - 1.0) <= kSamePlaneTolerance &&
           std::fabs(plane.D() - other.D()) < kSamePlaneTolerance;
}

}

std::int32_t CMeasurementDensityArea::GetVisiblePointsOnSection(const ISection* section, double slab,
                                                                std::int32_t flags)
{
    // An area drawn on an image is never shown on a section, whatever plane it lies in.
    if (section == nullptr || GetGroupCount() == 0 || GetGroupImage(0))
        return VisiblePointMask::kNotShown;
    // The base checks the section's source and the plane, and answers a mask of the points shown.
    return CMeasurement::GetVisiblePointsOnSection(section, slab, flags) > 0 ? 1 : VisiblePointMask::kNotShown;
}

HRESULT CMeasurementDensityArea::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    if (GetVisiblePoints(view, flags) < 1)
        return E_FAIL;
    // Values that found no pixels when they were computed are computed again once the image is
    // there, unless another image has taken its place.
    auto* context = dynamic_cast<CViewContext*>(view);
    const utility::intrusive_ptr<odm::Image> shown = context != nullptr ? context->GetCurrentImage() : nullptr;
    if (shown && HasNoPixelSource()) {
        if (!shown->HasLinkedImage() &&
            RecomputeWhileMoved(*this, view, flags, [&] { return RecomputeValues(view, flags); }))
            ClearNoPixelSource();
    } else {
        ApplyPendingMove(view, flags);
    }

    // An outline that gives no region (a vertex that is no number, or one far beyond the image)
    // is not drawn either: nothing is made of it anywhere.
    const CMeasurementPointGroup* group = GetGroup(0);
    if (group == nullptr || !HasRegion(view, flags))
        return E_FAIL;
    std::vector<POINT> outline(static_cast<std::size_t>(group->GetPointCount()));
    for (std::size_t k = 0; k < outline.size(); ++k)
        if (!GetScreenPoint(static_cast<std::int32_t>(k), 0, view, outline[k], flags))
            return E_FAIL;

    const int lineWidth = views::GetLineWidthForView(view);
    const int width = (flags & LineDrawing::kDrawHighlightBits) != 0 ? 2 * lineWidth : lineWidth;
    // The traced outline ends at its first vertex: the open polyline draws it closed.
    ShadowDrawing::CPolyLine(outline.data(), static_cast<int>(outline.size()), GetSettings().GetColorForView(view),
                             width, ShadowDrawing::LineStyle::Solid)
        .Draw(&dc, LineDrawing::GetDrawMode(view));
    (void)CMeasurement::Draw(dc, view, flags);
    return S_OK;
}

void CMeasurementDensityArea::DrawExtra(CDC& dc, CBaseView* view, std::int32_t flags)
{
    const CMeasurementPointGroup* group = GetGroup(0);
    if ((flags & measurements::kHitCreating) == 0 || view == nullptr || group == nullptr)
        return;
    std::vector<POINT> path(static_cast<std::size_t>(group->GetPointCount()));
    for (std::size_t k = 0; k < path.size(); ++k)
        if (!GetScreenPoint(static_cast<std::int32_t>(k), 0, view, path[k], flags))
            return;
    // The path as the user draws it, in the colour the measurement has on any view.
    ShadowDrawing::CPolyLine(path.data(), static_cast<int>(path.size()), GetSettings().GetColorForView(nullptr),
                             views::GetLineWidthForView(view), ShadowDrawing::LineStyle::Solid)
        .Draw(&dc, LineDrawing::GetDrawMode(view));
}

void CMeasurementDensityArea::OnViewUpdated(CBaseView* view, std::int32_t flags)
{
    if (view == nullptr)
        return;
    // While the path is drawn, the view changing under it (a repaint, a new window or level) gives
    // nothing to compute as long as it still shows what the path is drawn on.
    if ((flags & measurements::kHitCreating) != 0 && GetGroupCount() > 0) {
        const CMeasurementPointGroup& group = *GetGroup(0);
        if (LabelView::IsSectionView(view)) {
            const ISection* section = measurements::GetSectionServices().GetSectionOfView(*view);
            if (GetStorageMode() == kStoredOnPlanes && section != nullptr) {
                const utility::intrusive_ptr<odm::SeriesBase_C> source =
                    measurements::GetSectionServices().GetSourceSeries(*section);
                const odm::Series* sourceSeries = source.get();
                if (sourceSeries != nullptr && sourceSeries == group.GetSeries().get() &&
                    IsSamePlane(section->GetPlane(), group.GetPlane()))
                    return;
            }
        } else if (GetStorageMode() == kStoredOnImages) {
            const utility::intrusive_ptr<odm::Image> shown = LabelView::GetShownImage(view);
            if (shown && shown == group.GetImage())
                return;
        }
    }
    RecomputeWhileMoved(*this, view, flags, [&] {
        RefreshForUpdatedView(view, flags);
        return true;
    });
}

bool CMeasurementDensityArea::GetOutlineWindowBox(CBaseView* view, RECT& box, std::int32_t flags)
{
    // The moved polygon is the outline as it is shown, moved or not; before any move it is the
    // outline as the drag began, and before any drag the vertices themselves.
    if (m_movedPolygon.GetSize() == 0) {
        if (m_dragPolygon.GetSize() == 0)
            RebuildDragPolygon(view, flags);
        m_movedPolygon = m_dragPolygon;
    }
    if (m_movedPolygon.GetSize() == 0)
        return false;
    zolib::Point2 minimum;
    zolib::Point2 maximum;
    m_movedPolygon.GetBounds(minimum, maximum);
    // A turned or flipped view swaps the corners: the box is normalised after the conversion.
    const zolib::Point2 first = LabelView::ImageToClient(view, minimum);
    const zolib::Point2 second = LabelView::ImageToClient(view, maximum);
    if (!HasWindowPlace(first) || !HasWindowPlace(second))
        return false;
    box = RECT{ToWindowCoordinate(std::min(first.x, second.x)), ToWindowCoordinate(std::min(first.y, second.y)),
               ToWindowCoordinate(std::max(first.x, second.x)), ToWindowCoordinate(std::max(first.y, second.y))};
    return !CRect(box).IsRectEmpty();
}

bool CMeasurementDensityArea::IntersectRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint,
                                            zolib::Point2& measurementPoint, std::int32_t flags)
{
    RECT outline{};
    return GetOutlineWindowBox(view, outline, flags) &&
           measurements::IntersectBoxOutline(outline, box, boxPoint, measurementPoint);
}

bool CMeasurementDensityArea::EnclosesRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint,
                                           zolib::Point2& measurementPoint, std::int32_t flags)
{
    RECT outline{};
    return GetOutlineWindowBox(view, outline, flags) &&
           measurements::BoxOutlineEncloses(outline, box, boxPoint, measurementPoint);
}

bool CMeasurementDensityArea::CollectSegments(CBaseView* view, std::int32_t, std::int32_t,
                                              std::vector<Segment>& segments, std::int32_t flags)
{
    RECT outline{};
    if (!GetOutlineWindowBox(view, outline, flags))
        return false;
    measurements::CollectBoxOutlineSegments(outline, segments);
    return true;
}

bool CMeasurementDensityArea::GetScreenPolyline(CBaseView* view, std::int32_t, std::int32_t,
                                                std::vector<zolib::Point2>& points, std::int32_t flags)
{
    RECT outline{};
    if (!GetOutlineWindowBox(view, outline, flags))
        return false;
    measurements::GetBoxOutlinePolyline(outline, points);
    return true;
}

zolib::Point2 CMeasurementDensityArea::GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t,
                                                     std::int32_t, std::int32_t flags)
{
    RECT outline{};
    if (!GetOutlineWindowBox(view, outline, flags))
        return {};
    return measurements::GetPointAlongBoxOutline(view, outline, parameter);
}

zolib::Point2 CMeasurementDensityArea::GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t,
                                                     std::int32_t, std::int32_t flags)
{
    RECT outline{};
    if (!GetOutlineWindowBox(view, outline, flags))
        return {};
    return measurements::GetRatioAlongBoxOutline(view, outline, clientPoint);
}
