// What lies under the mouse on the cardiothoracic ratio, the cursors that tell a segment moves up
// and down on the image (sideways on a view turned by a quarter turn), and the lines its segment
// ends give a label box to point at.
#include "measurements/objects/CMeasurementCTR.h"

#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementCursors.h"
#include "measurements/objects/MeasurementHitFlags.h"

#include <cmath>

namespace {

// The orientation bit of a view that shows the image turned by a quarter turn: the image's
// vertical then runs across the screen.
constexpr int kCTRQuarterTurnBit = 0x2;

bool IsCTRViewTurnedByQuarter(CBaseView* view)
{
    return (LabelView::GetOrientationCode(view) & kCTRQuarterTurnBit) != 0;
}

bool MovesCTRSegmentOnBitmapView(CBaseView* view, std::int32_t hitFlags)
{
    return (hitFlags & measurements::kHitSegment) != 0 && LabelView::AsBitmapView(view) != nullptr;
}

}

std::int32_t CMeasurementCTR::HitTestPoint(POINT point, CBaseView* view, std::int32_t flags)
{
    // A ratio whose points are no numbers has nothing to take hold of.
    if (Points points; !GetNormalizedPoints(points))
        return -1;
    return CMeasurement2DLine::HitTestPoint(point, view, flags);
}

HCURSOR CMeasurementCTR::GetHoverCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags)
{
    if (!MovesCTRSegmentOnBitmapView(view, hitFlags))
        return CMeasurement2DLine::GetHoverCursor(view, module, hitFlags);
    return measurements::LoadMeasurementCursor(module,
                                               IsCTRViewTurnedByQuarter(view) ? AFX_IDC_TRACKWE : AFX_IDC_TRACKNS);
}

HCURSOR CMeasurementCTR::GetMoveCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags)
{
    if (!MovesCTRSegmentOnBitmapView(view, hitFlags))
        return CMeasurement2DLine::GetMoveCursor(view, module, hitFlags);
    return measurements::LoadMeasurementCursor(module, IsCTRViewTurnedByQuarter(view)
                                                           ? measurements::kSegmentMoveAcrossCursor
                                                           : measurements::kSegmentMoveUpDownCursor);
}

bool CMeasurementCTR::GetLabelSegment(CBaseView* view, std::int32_t group, std::int32_t anchor, POINT& from, POINT& to,
                                      std::int32_t flags)
{
    const CMeasurementPointGroup* found = GetGroup(group);
    if (group != 0 || found == nullptr || found->GetPointCount() != kPointCount)
        return false;
    // From the box's point along its segment; the midline ends carry no box.
    std::int32_t other = -1;
    switch (anchor) {
    case 0:
        other = 1;
        break;
    case 3:
        other = 2;
        break;
    case 4:
        other = 5;
        break;
    case 5:
        other = 4;
        break;
    default:
        return false;
    }
    return GetScreenPoint(anchor, 0, view, from, flags) && GetScreenPoint(other, 0, view, to, flags);
}

bool CMeasurementCTR::CollectSegments(CBaseView* view, std::int32_t group, std::int32_t anchor,
                                      std::vector<Segment>& segments, std::int32_t flags)
{
    POINT from{};
    POINT to{};
    if (!GetLabelSegment(view, group, anchor, from, to, flags))
        return false;
    segments.emplace_back(zolib::Point2(from), zolib::Point2(to));
    return true;
}

bool CMeasurementCTR::GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor,
                                        std::vector<zolib::Point2>& points, std::int32_t flags)
{
    POINT from{};
    POINT to{};
    if (!GetLabelSegment(view, group, anchor, from, to, flags))
        return false;
    points.emplace_back(from);
    points.emplace_back(to);
    return true;
}

zolib::Point2 CMeasurementCTR::GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t group,
                                             std::int32_t anchor, std::int32_t flags)
{
    POINT from{};
    POINT to{};
    if (!GetLabelSegment(view, group, anchor, from, to, flags))
        return {};
    const zolib::Point2 a = zolib::Point2(from);
    return a + (zolib::Point2(to) - a) * parameter.x;
}

zolib::Point2 CMeasurementCTR::GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t group,
                                             std::int32_t anchor, std::int32_t flags)
{
    POINT from{};
    POINT to{};
    if (!GetLabelSegment(view, group, anchor, from, to, flags))
        return {};
    const zolib::Point2 a = zolib::Point2(from);
    const zolib::Point2 along = zolib::Point2(to) - a;
    const double squared = along.LengthSquared();
    if (squared == 0)
        return {};
    const double ratio = std::fabs(zolib::Point2::Dot(clientPoint - a, along)) / squared;
    return zolib::Point2{ratio, ratio};
}
