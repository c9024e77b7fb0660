// The line's geometry as other code asks for it: whether its points are millimetres, the lengths
// and the angle of its first group, and its shape in client coordinates (where a box meets it,
// its segment, its points and the point at a ratio along it).
#include "measurements/objects/CMeasurement2DLine.h"

#include "core/geometry/Line2.h"
#include "core/geometry/Rectangle.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The angle of a leg shorter than this is not defined.
constexpr double kShortestLeg = 1e-6;
// Stands in for an angle that cannot be computed. It lies far outside the 0 to 180 degrees that
// the arc cosine below can give, so a caller can tell it from a measured angle.
constexpr double kUndefinedAngle = 2147483647.0;

}

// Asks three sources in turn: the image of group 0, the group's own plane, then the plane geometry
// of the view. ComputeLengthsAndAngle relies on the answer to decide whether the stored points can
// be measured as they are or must first be scaled from image fractions.
bool CMeasurement2DLine::HasPhysicalGeometry(CBaseView* view) const
{
    if (const CMeasurementPointGroup* group = GetGroup(0)) {
        if (const utility::intrusive_ptr<odm::Image> image = group->GetImage()) {
            if (image->HasPlaneGeometry())
                return true;
        } else if (group->HasPlane()) {
            // The group's plane counts only when the group has no image. A group whose image lacks
            // plane geometry goes on to the view check instead.
            return true;
        }
    }
    // The geometry of a view says something about these points only if the measurement is bound to
    // that view.
    if (!IsBoundToView(view))
        return false;
    const ImagePlaneGeometry* geometry = GetViewPlaneGeometry(LabelView::AsBitmapView(view));
    return geometry != nullptr && geometry->IsValid();
}

// Two points give length1 alone; three points give both legs and the angle at the middle point.
// Other counts fail.
bool CMeasurement2DLine::ComputeLengthsAndAngle(double& length1, double& length2, double& angle, CBaseView* view,
                                                std::int32_t)
{
    // Set before the first return, so -1 marks whatever was not computed: all three after a
    // failure, length2 and angle after a two-point line.
    length1 = -1;
    length2 = -1;
    angle = -1;
    const CMeasurementPointGroup* group = GetGroup(0);
    if (group == nullptr || group->GetPointCount() == 0)
        return false;
    const std::int32_t count = group->GetPointCount();
    if (count != 2 && count != 3)
        return false;
    std::vector<zolib::Point3> points = group->GetPoints();
    if (!HasPhysicalGeometry(view)) {
        // Fractions of the image, in pixels of the pixel spacing.
        std::int32_t columns = 0;
        std::int32_t rows = 0;
        double unusedX = 0;
        double unusedY = 0;
        // The group's stored width and height step in when the view cannot tell the image size.
        if (!GetImageSize(view, 0, columns, rows, unusedX, unusedY)) {
            columns = group->GetWidth();
            rows = group->GetHeight();
        }
        // With a spacing of 1 the lengths come out in pixels.
        double spacingX = 1;
        double spacingY = 1;
        GetPixelSpacing(0, spacingX, spacingY);
        // Scaling each axis by itself keeps lengths right when pixels are not square. With 512
        // columns and a spacing of 0.5, x values of 0.25 and 0.75 on one row become 64 and 192, a
        // length of 128.
        for (zolib::Point3& point : points)
            point = zolib::Point3{point.x * columns * spacingX, point.y * rows * spacingY, 0.0};
    }
    length1 = zolib::Point3::Distance(points[0], points[1]);
    if (count == 2)
        return true;
    length2 = zolib::Point3::Distance(points[1], points[2]);
    // Dividing by a leg of almost no length would make the cosine meaningless. The two lengths
    // still hold, so the call succeeds.
    if (length1 < kShortestLeg || length2 < kShortestLeg) {
        angle = kUndefinedAngle;
        return true;
    }
    // Both legs start at the middle point, which makes this the enclosed angle: (3,0), (0,0),
    // (0,4) have a dot product of 0 and give 90 degrees.
    const zolib::Point3 first = points[0] - points[1];
    const zolib::Point3 second = points[2] - points[1];
    // Rounding can push the quotient of parallel legs slightly past 1 or -1, where acos returns
    // NaN; the clamp prevents that.
    const double cosine = std::clamp(zolib::Point3::Dot(first, second) / (length1 * length2), -1.0, 1.0);
    angle = std::acos(cosine) * 180.0 / std::numbers::pi;
    return true;
}

// Finds the middle of the stretch of line inside the box and returns it as both points. For a box
// from (0,0) to (10,10), a line from (-10,5) to (20,5) gives (5,5), while one from (6,5) to (20,5)
// gives (8,5).
bool CMeasurement2DLine::IntersectRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint,
                                       zolib::Point2& measurementPoint, std::int32_t flags)
{
    POINT first{};
    POINT second{};
    if (GetPointCount() != 2 || !GetScreenPointByIndex(0, view, first, flags) ||
        !GetScreenPointByIndex(1, view, second, flags))
        return false;
    const zolib::Point2 a = zolib::Point2(first);
    const zolib::Point2 b = zolib::Point2(second);
    // Listed in order around the box, so that edge k joins corner k to corner k + 1 and the modulo
    // closes the last edge back to the first corner.
    const std::array<zolib::Point2, 4> corners{
        zolib::Point2{double(box.left), double(box.top)}, zolib::Point2{double(box.right), double(box.top)},
        zolib::Point2{double(box.right), double(box.bottom)}, zolib::Point2{double(box.left), double(box.bottom)}};
    const zolib::Line2 segment(a, b);
    // Its edges included.
    const zolib::Rectangle inner(double(box.left), double(box.top), double(box.right), double(box.bottom));
    std::vector<zolib::Point2> crossings;
    for (std::size_t edge = 0; edge < corners.size(); ++edge) {
        zolib::Point2 crossing;
        // A line through a corner crosses both edges there, once.
        if (segment.IntersectSegment(zolib::Line2(corners[edge], corners[(edge + 1) % 4]), crossing) &&
            std::none_of(crossings.begin(), crossings.end(),
                         [&](const zolib::Point2& known) { return known == crossing; }))
            crossings.push_back(crossing);
    }
    zolib::Point2 middle;
    if (crossings.size() == 2) {
        middle = (crossings[0] + crossings[1]) * 0.5;
    } else if (crossings.size() == 1 && (inner.Contains(a) || inner.Contains(b))) {
        // With a single crossing the stretch runs from there to the end of the line that lies in
        // the box.
        const zolib::Point2& inside = inner.Contains(a) ? a : b;
        middle = (crossings[0] + inside) * 0.5;
    } else {
        // Reached without a crossing, or when the line only touches the box from outside. Both
        // output points keep their old values.
        return false;
    }
    boxPoint = middle;
    measurementPoint = middle;
    return true;
}

bool CMeasurement2DLine::CollectSegments(CBaseView* view, std::int32_t, std::int32_t, std::vector<Segment>& segments,
                                         std::int32_t flags)
{
    POINT first{};
    POINT second{};
    if (GetPointCount() != 2 || !GetScreenPointByIndex(0, view, first, flags) ||
        !GetScreenPointByIndex(1, view, second, flags))
        return false;
    // Appends to what the caller has collected already; a failed call leaves the list as it was.
    segments.emplace_back(zolib::Point2(first), zolib::Point2(second));
    return true;
}

bool CMeasurement2DLine::GetScreenPolyline(CBaseView* view, std::int32_t, std::int32_t,
                                           std::vector<zolib::Point2>& points, std::int32_t flags)
{
    POINT first{};
    POINT second{};
    // The group count is tested first because GetGroup(0) is dereferenced here without a null
    // check.
    if (GetGroupCount() != 1 || GetGroup(0)->GetPointCount() != 2 || !GetScreenPoint(0, 0, view, first, flags) ||
        !GetScreenPoint(1, 0, view, second, flags))
        return false;
    points.emplace_back(first);
    points.emplace_back(second);
    return true;
}

// Only parameter.x is read, 0 being the first end and 1 the second. It is not limited to that
// range: between (10,20) and (30,40), 0.5 gives (20,30) and 2 gives (50,60).
zolib::Point2 CMeasurement2DLine::GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t,
                                                std::int32_t, std::int32_t flags)
{
    POINT first{};
    POINT second{};
    const std::int32_t count = GetPointCount();
    if (count == 2 && GetScreenPointByIndex(0, view, first, flags) && GetScreenPointByIndex(1, view, second, flags)) {
        const zolib::Point2 a = zolib::Point2(first);
        return a + (zolib::Point2(second) - a) * parameter.x;
    }
    // A line with only its first point placed has no direction yet, so any ratio yields that
    // point.
    if (count == 1 && GetScreenPointByIndex(0, view, first, flags))
        return zolib::Point2(first);
    return {};
}

// Counterpart of GetPointAlong: projects the client point onto the line and returns the ratio in
// both coordinates. For ends (0,0) and (10,0), the point (4,3) gives 40 / 100 = 0.4.
zolib::Point2 CMeasurement2DLine::GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t,
                                                std::int32_t, std::int32_t flags)
{
    POINT first{};
    POINT second{};
    if (GetPointCount() != 2 || !GetScreenPointByIndex(0, view, first, flags) ||
        !GetScreenPointByIndex(1, view, second, flags))
        return {};
    const zolib::Point2 a = zolib::Point2(first);
    const zolib::Point2 along = zolib::Point2(second) - a;
    const double squared = along.LengthSquared();
    // Ends that fall on the same pixel would cause a division by zero. The exact comparison is
    // reliable because both ends come from whole pixel coordinates.
    if (squared == 0)
        return {};
    // The distance of the projected point from the first end, whichever side of it it lies.
    const double ratio = std::fabs(zolib::Point2::Dot(clientPoint - a, along)) / squared;
    return zolib::Point2{ratio, ratio};
}
