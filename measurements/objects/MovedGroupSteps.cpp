#include "measurements/objects/MovedGroupSteps.h"

#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"

namespace measurements {

void FollowImageChange(CMeasurement& measurement, CBaseView* view, const utility::intrusive_ptr<odm::Image>& image,
                       std::int32_t flags, std::int32_t& code, std::int32_t groupCount)
{
    measurement.CMeasurement::OnImageChanged(view, image, flags, code);
    if ((code & kStepNotThisView) != 0 || (flags & kHitHandle) == 0 || !LabelView::IsScrolling(view))
        return;
    for (std::int32_t index = 0; index < groupCount; ++index) {
        if (CMeasurementPointGroup* group = measurement.GetGroup(index))
            group->TakeImage(image, 0, measurement);
    }
}

void FollowFrameChange(CMeasurement& measurement, CBaseView* view, std::int32_t frame, std::int32_t flags,
                       std::int32_t groupCount)
{
    measurement.CMeasurement::OnFrameChanged(view, frame, flags);
    if (!LabelView::IsScrolling(view) || (flags & kHitHandle) == 0)
        return;
    for (std::int32_t index = 0; index < groupCount; ++index) {
        if (CMeasurementPointGroup* group = measurement.GetGroup(index))
            group->TakeImage(group->GetImage(), frame, measurement);
    }
}

void FollowPlaneChange(CMeasurement& measurement, CBaseView* view, const zolib::Plane& plane, std::int32_t flags,
                       std::int32_t& code, std::int32_t groupCount)
{
    measurement.CMeasurement::OnPlaneChanged(view, plane, flags, code);
    if ((code & kStepNotThisView) != 0)
        return;
    for (std::int32_t index = 0; index < groupCount; ++index) {
        if (CMeasurementPointGroup* group = measurement.GetGroup(index))
            group->TakePlane(plane);
    }
}

}
