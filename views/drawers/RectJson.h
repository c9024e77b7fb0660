#pragma once
// The JSON object of a rectangle as the drawers and their records write it.
#include "platform/base/Types.h"

#include <json/value.h>

namespace views {

// {"left", "top", "right", "bottom"} of the rectangle.
Json::Value RectJson(const RECT& rect);

}
