/*
 * Truncates the scale to a whole factor of at least 1: 2.75 gives 2 and 96-pixel icons.
 */
#include "frames/touch/TouchTabIcons.h"

namespace {

inline constexpr int kTouchTabIconBaseSide = 48;

}

int TouchTabIconFactor(double scale)
{
    const int factor = static_cast<int>(scale);
    return factor < 1 ? 1 : factor;
}

int TouchTabIconSide(double scale)
{
    return TouchTabIconFactor(scale) * kTouchTabIconBaseSide;
}
