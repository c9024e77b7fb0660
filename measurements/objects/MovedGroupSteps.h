#pragma once
// The frame and plane steps of a measurement whose whole group 0 is moved (the box measurements and
// the density area): the group goes along with what the view steps to.
#include <cstdint>

class CBaseView;
class CMeasurement;

namespace zolib {
class Plane;
}

namespace measurements {

// The base's frame step; then, while the measurement is moved (kHitHandle) and the user scrolls,
// group 0 takes the frame scrolled to on its own image.
void FollowFrameChange(CMeasurement& measurement, CBaseView* view, std::int32_t frame, std::int32_t flags);
// The base's plane step; then, unless the step is not for this view, group 0 lies on the plane
// shown, whether it is being moved or not.
void FollowPlaneChange(CMeasurement& measurement, CBaseView* view, const zolib::Plane& plane, std::int32_t flags,
                       std::int32_t& code);

}
