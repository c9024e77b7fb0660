// What lies under the mouse on a line measurement, the points a drag starts from and the marks
// drawn around the point being moved.
#include "measurements/objects/CMeasurement2DLine.h"

#include "core/geometry/Line2.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "platform/mfc/core/CDC.h"
#include "views/drawers/ShadowDrawing.h"

#include <optional>
#include <vector>

namespace {

// How far the ends of a CTR's lines, and the first point of a marker, are taken in towards their
// partner: their arrow heads are drawn there.
constexpr double kPartnerPull = 5.0;
constexpr int kEditMarkRadius = 5;
constexpr COLORREF kEditMarkColour = 0x0000FF;

// Segment k of the kind joins two separate lines and is no line the user can grab.
bool IsConnection(std::int32_t type, std::int32_t segment)
{
    switch (type) {
    case frames::COBB:
    case frames::RATIO:
        return segment == 1;
    case frames::CTR:
        return segment == 1 || segment == 3;
    default:
        return false;
    }
}

bool IsPulledTowardsPartner(std::int32_t type, std::int32_t point)
{
    return type == frames::CTR || (type == frames::MARKER && point == 0);
}

}

std::int32_t CMeasurement2DLine::HitTestPoint(POINT point, CBaseView* view, std::int32_t flags)
{
    double tolerance = 0;
    if (!GetHitTolerance(tolerance))
        return -1;
    const std::int32_t count = GetPointCount();
    std::vector<std::optional<zolib::Point2>> screen(static_cast<std::size_t>(count));
    for (std::int32_t k = 0; k < count; ++k) {
        POINT position{};
        if (GetScreenPointByIndex(k, view, position, flags))
            screen[static_cast<std::size_t>(k)] = zolib::Point2(position);
    }
    const zolib::Point2 mouse = zolib::Point2(point);
    const std::int32_t visible = GetVisiblePoints(view, flags);
    for (std::int32_t k = 0; k < count && k < 31; ++k) {
        const std::optional<zolib::Point2>& known = screen[static_cast<std::size_t>(k)];
        if (!known || visible < 1 || (visible & (1 << k)) == 0)
            continue;
        zolib::Point2 position = *known;
        const std::int32_t partner = k ^ 1;
        if (IsPulledTowardsPartner(GetType(), k) && partner < count && screen[static_cast<std::size_t>(partner)]) {
            const zolib::Point2 towards = *screen[static_cast<std::size_t>(partner)] - position;
            if (towards.LengthSquared() > 0)
                position += towards.Normalized() * kPartnerPull;
        }
        if (zolib::Point2::Distance(mouse, position) < 2 * tolerance)
            return k;
    }
    for (std::int32_t k = 0; k + 1 < count; ++k) {
        const std::optional<zolib::Point2>& a = screen[static_cast<std::size_t>(k)];
        const std::optional<zolib::Point2>& b = screen[static_cast<std::size_t>(k + 1)];
        if (!a || !b || IsConnection(GetType(), k))
            continue;
        if (zolib::Line2(*a, *b).SegmentDistanceSquared(mouse) <= tolerance * tolerance)
            return count + k;
    }
    return -1;
}

void CMeasurement2DLine::SetHotPoint(std::int32_t index, std::int32_t& hitFlags, std::int32_t value)
{
    hitFlags = measurements::kHitNothing;
    if (index >= 0)
        hitFlags = index < GetPointCount() ? measurements::kHitPoint : measurements::kHitSegment;
    CMeasurement::SetHotPoint(index, hitFlags, value);
}

void CMeasurement2DLine::SnapshotPoints(std::int32_t hitFlags)
{
    const std::int32_t hot = GetHotPoint();
    CMeasurement::SnapshotPoints(hitFlags);
    std::vector<SnapshotPoint>& snapshot = GetEditableSnapshot();
    if (hot < 0) {
        snapshot.clear();
        return;
    }
    // A point being moved moves alone; a segment moves the whole measurement.
    if ((hitFlags & measurements::kHitPoint) != 0 && hot < GetPointCount())
        std::erase_if(snapshot, [hot](const SnapshotPoint& point) { return point.index != hot; });
}

void CMeasurement2DLine::DrawEditMarks(CDC& dc, CBaseView* view, std::int32_t flags)
{
    if ((flags & measurements::kHitPoint) == 0)
        return;
    for (const SnapshotPoint& point : GetSnapshot()) {
        POINT centre{};
        if (!GetScreenPointByIndex(point.index, view, centre, flags))
            continue;
        const RECT box{centre.x - kEditMarkRadius, centre.y - kEditMarkRadius, centre.x + kEditMarkRadius,
                       centre.y + kEditMarkRadius};
        ShadowDrawing::CEllipse(box, kEditMarkColour, 1, ShadowDrawing::LineStyle::Solid)
            .Draw(&dc, ShadowDrawing::MODE_OBJECT);
    }
}
