// The angle's creation: the first press puts the first arm's end and the vertex down with the
// vertex following the mouse, the second press puts the second arm's end down and it follows the
// mouse, the third ends the creation. Its copy, its outline and the end type its setting chooses.
#include "measurements/objects/CMeasurementAngle.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "settings/MeasurementToolSettings.h"
#include "studies/Study_C.h"

#include <cmath>
#include <utility>
#include <vector>

CMeasurementAngle::CMeasurementAngle(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement3DLine(std::move(owner), frames::ANGLE)
{
}

std::int32_t CMeasurementAngle::BeginCreation(CBaseView* view)
{
    std::int32_t creation = CMeasurement3DLine::BeginCreation(view);
    // The manager begins the angle at the press: the first arm's end and the vertex go where the
    // cursor is.
    if (POINT press{0, 0}; LabelView::GetCursorInClient(view, press)) {
        AddGroupAtScreen(press, view, creation);
        AddGroupAtScreen(press, view, creation);
    }
    return creation;
}

void CMeasurementAngle::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementAngle(*this));
}

std::int32_t CMeasurementAngle::AddGroupAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    if (!IsShownOnView(view))
        return -1;
    const std::int32_t before = GetGroupCount();
    if (before >= kSecondArmEnd + 1) {
        // The press after the second arm's end ends the creation.
        flags = measurements::kHitNothing;
        RecomputeValues(view, flags);
        return 1;
    }
    const std::int32_t result = CMeasurement3DLine::AddGroupAtScreen(point, view, flags);
    // The point just added follows the mouse.
    FollowMouseWithPoint(before, view, point, flags);
    RecomputeValues(view, flags);
    return result;
}

bool CMeasurementAngle::GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor,
                                          std::vector<zolib::Point2>& points, std::int32_t flags)
{
    if (anchor != 0 || group > GetGroupCount())
        return false;
    if (group < 0 || group >= kSecondArmEnd + 1)
        return true;
    // Each free end's outline runs along its arm to the vertex; the vertex's is the vertex alone.
    std::vector<std::int32_t> outline{group};
    if (group != kVertex)
        outline.push_back(kVertex);
    std::vector<zolib::Point2> found;
    for (const std::int32_t index : outline) {
        POINT point{};
        if (!GetScreenPoint(0, index, view, point, flags))
            return false;
        found.emplace_back(point);
    }
    points.insert(points.end(), found.begin(), found.end());
    return true;
}

zolib::Point2 CMeasurementAngle::GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t group,
                                               std::int32_t anchor, std::int32_t flags)
{
    std::vector<zolib::Point2> outline;
    if (!GetScreenPolyline(view, group, anchor, outline, flags) || outline.empty())
        return {};
    if (outline.size() == 1)
        return outline.front();
    return outline[0] + (outline[1] - outline[0]) * parameter.x;
}

zolib::Point2 CMeasurementAngle::GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t group,
                                               std::int32_t anchor, std::int32_t flags)
{
    std::vector<zolib::Point2> outline;
    if (!GetScreenPolyline(view, group, anchor, outline, flags) || outline.size() != 2)
        return {};
    const zolib::Point2 along = outline[1] - outline[0];
    const double squared = along.LengthSquared();
    if (squared == 0)
        return {};
    const double ratio = std::fabs(zolib::Point2::Dot(clientPoint - outline[0], along)) / squared;
    return zolib::Point2{ratio, ratio};
}

std::int32_t CMeasurementAngle::GetLineEndType()
{
    return MapLineStyleToEndType(Settings::GetMeasurementLineStyleAngle());
}
