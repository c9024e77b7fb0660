#pragma once
// Fitting a picture into a rectangle of a device without distorting it.
#include "platform/base/Types.h"

namespace frames {

// The part of `destination` (anchored at its left-top corner) that a picture of the client
// rectangle's proportions fills: the height shrinks when the destination is relatively taller,
// else the width. Either extent may be negative (devices whose y axis points up); the new right
// or bottom edge is truncated toward zero. An empty client leaves the destination as it is.
RECT FitKeepingProportions(const RECT& destination, const RECT& client);
}
