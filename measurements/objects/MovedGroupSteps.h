#pragma once
// The image, frame and plane steps of a measurement whose whole groups are moved (the box
// measurements and the density area move group 0, the object ratio its two regions): the groups
// go along with what the view steps to.
#include "core/events/intrusive_ptr.h"

#include <cstdint>

class CBaseView;
class CMeasurement;

namespace odm {
class Image;
}

namespace zolib {
class Plane;
}

namespace measurements {

// The base's image step; then, while the measurement is moved (kHitHandle) and the user scrolls,
// groups 0 to groupCount - 1 go to the image scrolled to, at its first frame.
void FollowImageChange(CMeasurement& measurement, CBaseView* view, const utility::intrusive_ptr<odm::Image>& image,
                       std::int32_t flags, std::int32_t& code, std::int32_t groupCount);
// The base's frame step; then, while the measurement is moved (kHitHandle) and the user scrolls,
// groups 0 to groupCount - 1 take the frame scrolled to on their own images.
void FollowFrameChange(CMeasurement& measurement, CBaseView* view, std::int32_t frame, std::int32_t flags,
                       std::int32_t groupCount = 1);
// The base's plane step; then, unless the step is not for this view, groups 0 to groupCount - 1
// lie on the plane shown, whether they are being moved or not.
void FollowPlaneChange(CMeasurement& measurement, CBaseView* view, const zolib::Plane& plane, std::int32_t flags,
                       std::int32_t& code, std::int32_t groupCount = 1);
}
