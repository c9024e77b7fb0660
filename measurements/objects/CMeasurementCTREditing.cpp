// Editing the cardiothoracic ratio: a point moves under the constraints that keep its segments
// level, its midline on one vertical and its ends apart; a segment moves up and down only; an
// undone point drag goes back through the same constraints.
#include "measurements/objects/CMeasurementCTR.h"

#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "settings/ViewToolSettings.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"

#include <algorithm>
#include <cmath>

namespace {

// The least gap between the ends of a segment, in millimetres, when the setting holds no finite
// number ("nan" and "inf" pass the setting's own rule).
constexpr double kDefaultCTRMinimumGap = 10.0;

double GetCTRMinimumGap()
{
    const double gap = Settings::GetCTRMinLength();
    return std::isfinite(gap) ? gap : kDefaultCTRMinimumGap;
}

bool IsInsideCTRView(CBaseView* view, POINT point)
{
    const RECT client = LabelView::GetClientRect(view);
    return point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
}

// The first point of the segment a hit-test code names; -1 for no segment.
std::int32_t FirstPointOfCTRSegment(std::int32_t code)
{
    switch (code) {
    case CMeasurementCTR::kCardiacSegment1:
    case CMeasurementCTR::kCardiacSegment2:
    case CMeasurementCTR::kThoracicSegment:
        return code - CMeasurementCTR::kPointCount;
    default:
        return -1;
    }
}

bool IsCTRPointIndex(std::int32_t index)
{
    return index >= 0 && index < CMeasurementCTR::kPointCount;
}

}

void CMeasurementCTR::MoveCTRPoint(std::int32_t index, const zolib::Point2& position)
{
    Points points;
    if (!IsCTRPointIndex(index) || !std::isfinite(position.x) || !std::isfinite(position.y) ||
        !GetNormalizedPoints(points))
        return;
    const double gap = ToImageFraction(GetCTRMinimumGap(), nullptr);
    // Every limit is read from the points as they were before this move.
    const double x0 = points[0].x;
    const double x1 = points[1].x;
    const double x2 = points[2].x;
    const double x3 = points[3].x;
    const double x4 = points[4].x;
    const double x5 = points[5].x;
    zolib::Point2 moved{std::clamp(position.x, 0.0, 1.0), std::clamp(position.y, 0.0, 1.0)};
    switch (index) {
    case 0:
        moved.x = std::max(0.0, std::min(moved.x, x1 - gap));
        points[0] = moved;
        points[1].y = moved.y;
        break;
    case 1:
    case 2:
        moved.x = std::min(std::max(moved.x, x0 + gap), x3 - gap);
        // Too narrow a heart for both gaps: the midline halves it.
        if (2 * gap > x3 - x0)
            moved.x = x0 + (x3 - x0) / 2;
        points[static_cast<std::size_t>(index)] = moved;
        if (index == 1) {
            points[2].x = moved.x;
            points[0].y = moved.y;
        } else {
            points[1].x = moved.x;
            points[3].y = moved.y;
        }
        break;
    case 3:
        moved.x = std::min(1.0, std::max(moved.x, x2 + gap));
        points[3] = moved;
        points[2].y = moved.y;
        break;
    case 4:
        moved.x = std::max(0.0, std::min(moved.x, x5 - gap));
        points[4] = moved;
        points[5].y = moved.y;
        break;
    default:
        moved.x = std::min(1.0, std::max(moved.x, x4 + gap));
        points[5] = moved;
        points[4].y = moved.y;
        break;
    }
    SetNormalizedPoints(points);
}

bool CMeasurementCTR::Drag(POINT point, CBaseView* view, std::int32_t& hitFlags)
{
    CBitmapView* bitmap = LabelView::AsBitmapView(view);
    if (bitmap == nullptr || !IsInsideCTRView(view, point) || GetVisiblePoints(view, hitFlags) < 1)
        return CMeasurement2DLine::Drag(point, view, hitFlags);
    const std::int32_t hot = GetHotPoint();
    const zolib::Point2 mouse = bitmap->ViewToImage(zolib::Point2{double(point.x), double(point.y)});
    if ((hitFlags & measurements::kHitSegment) != 0 && FirstPointOfCTRSegment(hot) >= 0) {
        Points points;
        if (GetNormalizedPoints(points) && std::isfinite(mouse.y)) {
            // A segment stays level and keeps its ends' x.
            const auto first = static_cast<std::size_t>(FirstPointOfCTRSegment(hot));
            points[first].y = std::clamp(mouse.y, 0.0, 1.0);
            points[first + 1].y = points[first].y;
            SetNormalizedPoints(points);
        }
        view->Invalidate();
        return true;
    }
    if ((hitFlags & measurements::kHitPoint) != 0 && IsCTRPointIndex(hot)) {
        MoveCTRPoint(hot, mouse);
        RecomputeValues(view, hitFlags);
        view->Invalidate();
        return true;
    }
    return CMeasurement2DLine::Drag(point, view, hitFlags);
}

void CMeasurementCTR::GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags)
{
    CMeasurement2DLine::GetHitFlags(out, view, hitFlags);
    if ((hitFlags & (measurements::kHitSegment | measurements::kHitPoint)) != 0)
        RecomputeValues(view, hitFlags);
}

void CMeasurementCTR::SnapshotPoints(std::int32_t hitFlags)
{
    CMeasurement2DLine::SnapshotPoints(hitFlags);
    const std::int32_t first = FirstPointOfCTRSegment(GetHotPoint());
    if (first < 0)
        return;
    // A segment takes its two ends along and nothing else.
    std::erase_if(GetEditableSnapshot(),
                  [first](const SnapshotPoint& point) { return point.index != first && point.index != first + 1; });
}

void CMeasurementCTR::RestorePoints()
{
    const std::vector<SnapshotPoint>& snapshot = GetSnapshot();
    const std::int32_t hot = GetHotPoint();
    // A point being moved goes back through the constraints, which the other points may have
    // followed while it moved.
    if (IsCTRPointIndex(hot) && snapshot.size() == 1 && snapshot.front().index == hot) {
        MoveCTRPoint(hot, ToNormalized(snapshot.front().point));
        return;
    }
    CMeasurement2DLine::RestorePoints();
}
