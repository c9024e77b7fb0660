#pragma once
// The tab icons of the touch panel: 48 pixels at the standard size, and on screens of twice the
// standard size or more drawn anew at the whole multiple of the interface scale
// (frames::ScaleIconByFactor).
#include "platform/base/Types.h"

// The whole factor the icons are enlarged by: the integer part of the scale, at least 1.
int TouchTabIconFactor(double scale);
// The side of the tab icons at the scale.
int TouchTabIconSide(double scale);
