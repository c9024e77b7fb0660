/*
 * Scales notches to 120ths and truncates toward zero: three calls of 0.003 return 0, 0 and 1.
 */
#include "platform/display/WheelAccumulator.h"

#include <algorithm>
#include <cmath>

namespace platform {

int WheelAccumulator::Add(double notches)
{
    // A NaN or infinity added to m_pending would spoil every later movement.
    if (!std::isfinite(notches))
        return 0;
    m_pending += notches * 120.0;
    const double whole = std::trunc(m_pending);
    m_pending -= whole;
    return static_cast<int>(std::clamp(whole, -32768.0, 32767.0));
}

}
