// The fixed scale of a label box: where the box attaches to the measurement, kept as a screen
// distance, an image distance, a point of the box and a parameter of the measurement, and the
// place that record gives on a view at any zoom and orientation.
#include "measurements/objects/CMeasurementText.h"

#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/LabelOrientation.h"
#include "measurements/objects/LabelViewQueries.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace {

// A box point B and the measurement point M it attaches to, client coordinates.
struct Attachment {
    // A corner of the box, a point on one of its edges, or whatever point EnclosesRect or
    // IntersectRect gives.
    zolib::Point2 box;
    zolib::Point2 measurement;
    // Infinite until a search sets it. EnclosesRect and IntersectRect are handed only the two
    // points, so the distance means nothing for an attachment found by them.
    double distance = std::numeric_limits<double>::infinity();
};

struct Edge {
    zolib::Point2 first;
    zolib::Point2 second;
};

// Left, top, right and bottom, going round the box, so that their first ends are the four corners.
std::array<Edge, 4> EdgesOf(const RECT& box)
{
    const zolib::Point2 topLeft{double(box.left), double(box.top)};
    const zolib::Point2 topRight{double(box.right), double(box.top)};
    const zolib::Point2 bottomRight{double(box.right), double(box.bottom)};
    const zolib::Point2 bottomLeft{double(box.left), double(box.bottom)};
    // For a box with left 10, top 20, right 110 and bottom 50, the first ends are (10,50),
    // (10,20), (110,20) and (110,50). Both searches go through edge.first to meet each corner
    // exactly once, so the direction of every edge matters.
    return {Edge{bottomLeft, topLeft}, Edge{topLeft, topRight}, Edge{topRight, bottomRight},
            Edge{bottomRight, bottomLeft}};
}

// The foot of `point` on the segment's line when it lies on the segment.
std::optional<zolib::Point2> ProjectOntoSegment(const zolib::Point2& point, const zolib::Point2& from,
                                                const zolib::Point2& to)
{
    const zolib::Point2 direction = to - from;
    const double length = direction.LengthSquared();
    // A segment of zero length would divide by zero below; the negated test turns away a length
    // that is not a number as well.
    if (!(length > 0))
        return std::nullopt;
    // The foot's place along the segment, 0 at `from` and 1 at `to`. From (0,0) to (10,0), the
    // point (4,3) gives 40 / 100 = 0.4 and the foot (4,0), while (12,3) gives 1.2 and has no foot.
    const double t = zolib::Point2::Dot(point - from, direction) / length;
    if (t < 0 || t > 1)
        return std::nullopt;
    return from + direction * t;
}

// The segments' candidates (box edges projected onto the measured line): the nearest of them,
// and whether the four corners all projected onto one segment.
struct SegmentSearch {
    // Empty when no corner of the box has a foot on any segment.
    std::optional<Attachment> nearest;
    bool cornersOnOneSegment = false;
};

SegmentSearch SearchSegments(const std::vector<CMeasurement::Segment>& segments, const RECT& box)
{
    struct Collected {
        Attachment attachment;
        // Set when both ends of the edge are equally far from their feet, as with an edge parallel
        // to the segment.
        bool midpoint = false;
    };
    // Ordered by distance, so the first entry is the nearest; it holds one candidate for each
    // distance.
    std::map<double, Collected> byDistance;
    SegmentSearch search;
    const std::array<Edge, 4> edges = EdgesOf(box);
    for (const auto& [from, to] : segments) {
        // Counts first ends only. A corner belongs to two edges, and counting both ends would
        // reach 4 with just two corners projected.
        int cornersProjected = 0;
        for (const Edge& edge : edges) {
            const std::optional<zolib::Point2> first = ProjectOntoSegment(edge.first, from, to);
            const std::optional<zolib::Point2> second = ProjectOntoSegment(edge.second, from, to);
            if (first)
                ++cornersProjected;
            Collected candidate;
            if (first && second) {
                const double firstDistance = zolib::Point2::Distance(edge.first, *first);
                const double secondDistance = zolib::Point2::Distance(edge.second, *second);
                // The nearer end of the edge becomes the attachment; the middle is taken only when
                // the two distances are exactly equal.
                if (firstDistance < secondDistance) {
                    candidate.attachment = Attachment{edge.first, *first, firstDistance};
                } else if (secondDistance < firstDistance) {
                    candidate.attachment = Attachment{edge.second, *second, secondDistance};
                } else {
                    // With the box 10,20,110,50 and a segment along y = 80 from x = 0 to 200, both
                    // ends of the bottom edge are 30 away, so the box attaches at (60,50) to
                    // (60,80).
                    const zolib::Point2 middle = (edge.first + edge.second) * 0.5;
                    candidate.attachment = Attachment{middle, (*first + *second) * 0.5, firstDistance};
                    candidate.midpoint = true;
                }
            } else if (first) {
                candidate.attachment = Attachment{edge.first, *first, zolib::Point2::Distance(edge.first, *first)};
            } else if (second) {
                candidate.attachment = Attachment{edge.second, *second, zolib::Point2::Distance(edge.second, *second)};
            } else {
                continue;
            }
            // At an equal distance the first candidate stays unless the new one is a midpoint. In
            // the example above the left edge has already entered its corner (10,50) at 30, and
            // the bottom edge, coming last, must replace it for the box to attach by its middle.
            const auto [place, inserted] = byDistance.try_emplace(candidate.attachment.distance, candidate);
            if (!inserted && candidate.midpoint)
                place->second = candidate;
        }
        if (cornersProjected == 4)
            search.cornersOnOneSegment = true;
    }
    if (!byDistance.empty())
        search.nearest = byDistance.begin()->second.attachment;
    return search;
}

// The points' candidates: each point with its nearest box corner, and with its foot on the
// nearest box edge that contains the foot; the nearest of all, the first found at a distance.
std::optional<Attachment> SearchPoints(const std::vector<zolib::Point2>& points, const RECT& box)
{
    std::optional<Attachment> nearest;
    // The strict comparison keeps the earlier candidate on a tie, so the order of the calls below
    // decides between equals.
    const auto consider = [&](const Attachment& candidate) {
        if (!nearest || candidate.distance < nearest->distance)
            nearest = candidate;
    };
    const std::array<Edge, 4> edges = EdgesOf(box);
    for (const zolib::Point2& point : points) {
        // A corner is found for every point, but a foot may be missing: a point diagonally beyond
        // a corner projects onto none of the edges.
        std::optional<Attachment> corner;
        std::optional<Attachment> foot;
        for (const Edge& edge : edges) {
            const double cornerDistance = zolib::Point2::Distance(point, edge.first);
            if (!corner || cornerDistance < corner->distance)
                corner = Attachment{edge.first, point, cornerDistance};
            if (const std::optional<zolib::Point2> projected = ProjectOntoSegment(point, edge.first, edge.second)) {
                const double footDistance = zolib::Point2::Distance(point, *projected);
                if (!foot || footDistance < foot->distance)
                    foot = Attachment{*projected, point, footDistance};
            }
        }
        // The corner goes first and therefore wins over a foot at the same distance.
        if (corner)
            consider(*corner);
        if (foot)
            consider(*foot);
    }
    return nearest;
}

// Client pixels per image unit along the image's two axes.
zolib::Point2 ClientScale(CBaseView* view)
{
    // Taking lengths drops the direction in which the view shows each axis, and measuring the axes
    // separately allows for different scales along them.
    return {LabelView::ImageVectorToClient(view, zolib::Point2{1, 0}).Norm(),
            LabelView::ImageVectorToClient(view, zolib::Point2{0, 1}).Norm()};
}

}

// Asks the measurement itself first, then its segments, then its points, and turns the attachment
// found into the four stored values. It fails only when the view is not a bitmap view; the offset
// part of the record is left alone.
bool CMeasurementText::ComputeFixedAnchorRecord(CBaseView* view, CMeasurement& measurement, int groupIndex,
                                                const RECT& box, int flags, LabelPosition& record)
{
    if (LabelView::AsBitmapView(view) == nullptr)
        return false;
    const auto anchor = static_cast<std::int32_t>(m_anchorIndex);
    Attachment found;
    // IntersectRect is asked only when EnclosesRect says no. When either says yes, its two points
    // are final and no search is made.
    if (!measurement.EnclosesRect(view, box, found.box, found.measurement, flags) &&
        !measurement.IntersectRect(view, box, found.box, found.measurement, flags)) {
        std::vector<CMeasurement::Segment> segments;
        SegmentSearch bySegments;
        if (measurement.CollectSegments(view, groupIndex, anchor, segments, flags))
            bySegments = SearchSegments(segments, box);
        // A box lying wholly alongside one segment attaches by the segments alone, even if some
        // point of the measurement is nearer.
        if (bySegments.cornersOnOneSegment && bySegments.nearest) {
            found = *bySegments.nearest;
        } else {
            std::vector<zolib::Point2> points;
            // Without a polyline the point with index 0 stands in for it, brought from image to
            // client coordinates because SearchPoints compares it with the client box.
            if (!measurement.GetScreenPolyline(view, groupIndex, anchor, points, flags)) {
                points.clear();
                zolib::Point3 first;
                if (measurement.GetPointByIndex(0, view, first, flags))
                    points.push_back(LabelView::ImageToClient(view, zolib::Point2{first.x, first.y}));
            }
            const std::optional<Attachment> byPoints = SearchPoints(points, box);
            // A point wins a tie with a segment: at 12 pixels each, the point is taken. With
            // neither, a default attachment is recorded and the method still succeeds.
            if (bySegments.nearest && (!byPoints || bySegments.nearest->distance < byPoints->distance))
                found = *bySegments.nearest;
            else if (byPoints)
                found = *byPoints;
            else
                found = Attachment{};
        }
    }
    // The view's orientation code goes into the offset and the box fraction here, and
    // ComputeFixedTopLeft applies the code of the view it is given, so the two views may be turned
    // differently.
    const int code = LabelView::GetOrientationCode(view);
    const zolib::Point2 screenOffset = LabelOrientation::VectorFromView(code, found.box - found.measurement);
    const zolib::Point2 scale = ClientScale(view);
    record.hasFixedAnchor = true;
    record.measurementParameter = measurement.GetRatioAlong(view, found.measurement, groupIndex, anchor, flags);
    record.boxFraction = LabelOrientation::FractionOfBoxPoint(code, box, found.box);
    record.screenOffset = screenOffset;
    // Dividing by the scale gives image units: a screen offset of (30,-12) at 2 pixels per unit is
    // stored as (15,-6). An axis with no scale stores 0 instead of dividing by zero.
    record.imageOffset =
        zolib::Point2{scale.x > 0 ? screenOffset.x / scale.x : 0.0, scale.y > 0 ? screenOffset.y / scale.y : 0.0};
    return true;
}

// The context of the view decides which position takes the anchor. When there is no position or no
// section plane to be had, nothing is stored and the caller is not told.
void CMeasurementText::StoreFixedAnchor(CBaseView* view, CMeasurement& measurement, const LabelPosition& record)
{
    switch (LabelView::GetContext(view)) {
    case LabelView::Context::NumberedBitmap:
        if (LabelPosition* position = TakeBitmapContext(view, measurement))
            position->TakeFixedAnchor(record);
        return;
    case LabelView::Context::Image:
        if (LabelPosition* position = FindOrMakeImagePosition(view))
            position->TakeFixedAnchor(record);
        return;
    case LabelView::Context::Section: {
        zolib::Plane plane;
        if (!LabelView::GetSectionPlane(view, plane))
            return;
        // There is a single section position, so the plane is set together with the anchor that
        // was computed on it.
        m_sectionPlane = plane;
        m_sectionPosition.TakeFixedAnchor(record);
        return;
    }
    case LabelView::Context::None:
        return;
    }
}

// On failure neither `out` nor the stored positions change. True means that the record was
// computed, not that a context took it.
bool CMeasurementText::ComputeFixedAnchor(CBaseView* view, CMeasurement& measurement, int groupIndex, const RECT& box,
                                          int flags, LabelPosition* out)
{
    LabelPosition record;
    if (!ComputeFixedAnchorRecord(view, measurement, groupIndex, box, flags, record))
        return false;
    if (out != nullptr)
        *out = record;
    StoreFixedAnchor(view, measurement, record);
    return true;
}

// Goes the reverse way of ComputeFixedAnchorRecord: from the parameter to the measurement point,
// by the offset to the box point, and by the box fraction to the top left corner, which is given
// in image coordinates. `topLeft` is set only on success.
bool CMeasurementText::ComputeFixedTopLeft(CBaseView* view, CMeasurement& measurement, int groupIndex, int flags,
                                           const LabelPosition& position, zolib::Point2& topLeft)
{
    if (!position.hasFixedAnchor || LabelView::AsBitmapView(view) == nullptr)
        return false;
    // Only the width and height of this rectangle are used, since its place is what is being
    // worked out.
    RECT size{};
    if (!GetRect(view, measurement, groupIndex, flags, RectPlacement::SizeOnly, size))
        return false;
    const int code = LabelView::GetOrientationCode(view);
    const zolib::Point2 measurementPoint = measurement.GetPointAlong(view, position.measurementParameter, groupIndex,
                                                                     static_cast<std::int32_t>(m_anchorIndex), flags);
    const zolib::Point2 scale = ClientScale(view);
    const zolib::Point2 screenOffset = LabelOrientation::VectorToView(code, position.screenOffset);
    // The scale is applied before the turn to the view, because it is measured along the image's
    // axes and not the screen's.
    const zolib::Point2 imageOffset = LabelOrientation::VectorToView(
        code, zolib::Point2{position.imageOffset.x * scale.x, position.imageOffset.y * scale.y});
    // Zoomed in, the box keeps the screen distance the user gave it; zoomed out it comes closer
    // with the image. A print cell always scales with its image.
    zolib::Point2 offset = imageOffset;
    // An offset recorded as 30 pixels at scale 2 is 15 image units. At scale 4 these make 60
    // pixels, so the 30 are used; at scale 1 they make 15, which is less than 30 and is used. A
    // print cell at scale 4 takes the 60.
    if (!LabelView::IsPrintCell(view) && imageOffset.Norm() >= screenOffset.Norm())
        offset = screenOffset;
    const zolib::Point2 boxPoint = measurementPoint + offset;
    const double width = size.right - size.left;
    const double height = size.bottom - size.top;
    // Placing the fraction in a box of size one gives the fraction as this view sees it. For (1,
    // 0.5) and a box of 100 by 30, the corner lies 100 left of and 15 above the box point.
    const zolib::Point2 fraction = LabelOrientation::BoxPointAtFraction(code, RECT{0, 0, 1, 1}, position.boxFraction);
    topLeft = LabelView::ClientToImage(
        view, zolib::Point2{boxPoint.x - width * fraction.x, boxPoint.y - height * fraction.y});
    return true;
}
