// What the three-dimensional line kinds measure: the length of two points, the arms and the
// angle of three, the distance and the angle of the two lines of four.
#include "measurements/objects/CMeasurement3DLine.h"

#include "core/geometry/Line3.h"
#include "measurements/objects/CMeasurementPointGroup.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// A length below this gives no direction, so no angle.
constexpr double kShortestLength = 1e-6;

// The angle between two vectors of non-zero length, in degrees from 0 to 180.
double AngleBetween(const zolib::Point3& first, const zolib::Point3& second)
{
    const double cosine = zolib::Point3::Dot(first, second) / (first.Length() * second.Length());
    return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

}

bool CMeasurement3DLine::GetMeasuredPoints(CBaseView* view, std::vector<zolib::Point3>& points) const
{
    points.clear();
    const bool patientSpace = HasPhysicalGeometry(view);
    double spacingX = 1;
    double spacingY = 1;
    GetPixelSpacing(0, spacingX, spacingY);
    points.reserve(static_cast<std::size_t>(GetGroupCount()));
    for (std::int32_t index = 0; index < GetGroupCount(); ++index) {
        const CMeasurementPointGroup& group = *GetGroup(index);
        if (group.GetPointCount() < 1) {
            points.clear();
            return false;
        }
        zolib::Point3 point = group.GetPoint(0);
        if (!patientSpace)
            point = zolib::Point3{point.x * group.GetWidth() * spacingX, point.y * group.GetHeight() * spacingY, 0.0};
        // A point read from a foreign item may be no number at all; nothing is measured from it.
        if (!IsFinitePoint(point)) {
            points.clear();
            return false;
        }
        points.push_back(point);
    }
    return true;
}

bool CMeasurement3DLine::ComputeValues(double& firstLength, double& secondLength, double& angle, CBaseView* view)
{
    firstLength = -1;
    secondLength = -1;
    angle = -1;
    const std::int32_t count = GetGroupCount();
    if (count < 2 || count > 4)
        return false;
    std::vector<zolib::Point3> points;
    if (!GetMeasuredPoints(view, points))
        return false;
    if (count == 2) {
        firstLength = zolib::Point3::Distance(points[0], points[1]);
        return true;
    }
    if (count == 3) {
        firstLength = zolib::Point3::Distance(points[0], points[1]);
        secondLength = zolib::Point3::Distance(points[1], points[2]);
        angle = firstLength < kShortestLength || secondLength < kShortestLength
                    ? kUndefinedAngle
                    : AngleBetween(points[0] - points[1], points[2] - points[1]);
        return true;
    }
    firstLength = 0;
    secondLength = 0;
    const zolib::Point3 first = points[1] - points[0];
    const zolib::Point3 second = points[3] - points[2];
    if (first.Length() < kShortestLength || second.Length() < kShortestLength) {
        angle = kUndefinedAngle;
        return true;
    }
    firstLength = zolib::Line3(points[0], points[1]).DistanceToLine(zolib::Line3(points[2], points[3]));
    angle = AngleBetween(first, second);
    if (angle > 90)
        angle = 180 - angle;
    return true;
}
