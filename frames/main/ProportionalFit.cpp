/*
 * Shrinks one side of a rectangle so that it takes on the proportions of another, working in
 * doubles and keeping the sign of each side.
 */
#include "frames/main/ProportionalFit.h"

#include <cmath>

namespace frames {

RECT FitKeepingAspect(const RECT& destination, const RECT& client)
{
    const double clientWidth = static_cast<double>(client.right) - client.left;
    const double clientHeight = static_cast<double>(client.bottom) - client.top;
    if (clientWidth == 0 || clientHeight == 0)
        return destination;
    const double width = static_cast<double>(destination.right) - destination.left;
    const double height = static_cast<double>(destination.bottom) - destination.top;
    const double ratio = std::abs(clientHeight / clientWidth);
    RECT fitted = destination;
    // For a client of 200 by 100 the ratio is 0.5: a destination of 100 by 100 becomes 100 by 50,
    // and one of 300 by 100 becomes 200 by 100. A zero width is tested apart to avoid dividing by
    // it.
    const bool tooTall = width == 0 ? height != 0 : std::abs(height / width) > ratio;
    if (tooTall) {
        // A mirrored width must not turn the height over: only the height's own sign counts.
        const double newHeight = std::copysign(std::abs(width) * ratio, height);
        fitted.bottom = static_cast<LONG>(std::trunc(destination.top + newHeight));
    } else {
        const double newWidth = std::copysign(std::abs(height) * std::abs(clientWidth / clientHeight), width);
        fitted.right = static_cast<LONG>(std::trunc(destination.left + newWidth));
    }
    return fitted;
}

}
