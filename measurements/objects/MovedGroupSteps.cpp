#include "measurements/objects/MovedGroupSteps.h"

#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"

namespace measurements {

void FollowFrameChange(CMeasurement& measurement, CBaseView* view, std::int32_t frame, std::int32_t flags)
{
    measurement.CMeasurement::OnFrameChanged(view, frame, flags);
    if (!LabelView::IsScrolling(view) || (flags & kHitHandle) == 0)
        return;
    if (CMeasurementPointGroup* group = measurement.GetGroup(0))
        group->TakeImage(group->GetImage(), frame, measurement);
}

void FollowPlaneChange(CMeasurement& measurement, CBaseView* view, const zolib::Plane& plane, std::int32_t flags,
                       std::int32_t& code)
{
    measurement.CMeasurement::OnPlaneChanged(view, plane, flags, code);
    if ((code & kStepNotThisView) != 0)
        return;
    if (CMeasurementPointGroup* group = measurement.GetGroup(0))
        group->TakePlane(plane);
}

}
