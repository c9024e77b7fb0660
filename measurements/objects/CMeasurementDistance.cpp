// The distance's creation: both ends at the first press, the second one following the mouse until
// the next press ends it; its copy and the end type its setting chooses.
#include "measurements/objects/CMeasurementDistance.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "settings/MeasurementToolSettings.h"
#include "studies/Study_C.h"

#include <utility>

namespace {

// The end that follows the mouse while the distance is drawn.
constexpr std::int32_t kDistanceMovingEnd = 1;

}

CMeasurementDistance::CMeasurementDistance(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement3DLine(std::move(owner), frames::DISTANCE)
{
}

std::int32_t CMeasurementDistance::BeginCreation(CBaseView* view)
{
    std::int32_t creation = CMeasurement3DLine::BeginCreation(view);
    // The manager begins the distance at the press: both ends go where the cursor is.
    if (POINT press{0, 0}; LabelView::GetCursorInClient(view, press)) {
        AddGroupAtScreen(press, view, creation);
        AddGroupAtScreen(press, view, creation);
    }
    return creation;
}

void CMeasurementDistance::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementDistance(*this));
}

std::int32_t CMeasurementDistance::AddGroupAtScreen(POINT point, CBaseView* view, std::int32_t& flags)
{
    if (!IsShownOnView(view))
        return -1;
    if (GetGroupCount() >= 2) {
        // The press that puts the second end down ends the creation.
        flags = measurements::kHitNothing;
        RecomputeValues(view, flags);
        return 1;
    }
    const std::int32_t result = CMeasurement3DLine::AddGroupAtScreen(point, view, flags);
    // While only the first end exists this grabs nothing yet; the second add grabs the new end.
    FollowMouseWithPoint(kDistanceMovingEnd, view, point, flags);
    RecomputeValues(view, flags);
    return result;
}

std::int32_t CMeasurementDistance::GetLineEndType()
{
    return MapLineStyleToEndType(Settings::GetMeasurementLineStyleDistance());
}
