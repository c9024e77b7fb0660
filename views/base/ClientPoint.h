#pragma once
// A client point of a view as the view transformation and the drawing take it.
#include "core/geometry/Point2.h"
#include "platform/base/Types.h"

namespace views {

inline zolib::Point2 ToPoint2(POINT point)
{
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}

}
