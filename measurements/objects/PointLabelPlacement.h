#pragma once
// The default place of a box beside one point of a measurement, as the line measurements hang
// their labels: away from the point's neighbours (the points before and after it by global
// index), or straight on from the only one there is, and pushed back inside the view, beside the
// point on the other axis when pushing would make it cover the point.
#include "core/geometry/Point2.h"
#include "platform/base/Types.h"

#include <cstdint>

class CBaseView;
class CMeasurement;

namespace measurements {

// The box's top-left as an offset from the point in the view's image coordinates (`size`: the
// box at 0, 0); false when the point, or both its neighbours, are not on the view.
bool PlaceBoxBesidePoint(CMeasurement& measurement, CBaseView* view, const RECT& size, std::int32_t index,
                         std::int32_t flags, zolib::Point2& offset);

}
