#include "views/base/WindowLevelDrag.h"

#include <algorithm>

namespace views {

void ApplyWindowLevelDrag(double& width, double& centre, double min, double max, double dx, double dy, double range,
                          bool boundsMode, int levelSign, SIZE screen)
{
    if (range != 0) {
        if (screen.cx > 0)
            dx *= std::max(range / screen.cx, 1.0);
        if (screen.cy > 0)
            dy *= std::max(range / screen.cy, 1.0);
    }
    if (!boundsMode) {
        // The mouse moves up for a higher level on a view whose values grow upwards.
        if (levelSign >= 0)
            dy = -dy;
        width += dx;
        centre += dy;
    } else {
        const double lower = centre - width / 2 + dx;
        const double upper = centre + width / 2 - dy;
        width = upper - lower;
        centre = lower + width / 2;
    }
    // Not std::clamp: a range without values (max below min) must not be undefined.
    width = std::min(std::max(width, 1.0), max - min + 1);
    centre = std::min(std::max(centre, min), max);
}

void ApplyLutDrag(double& width, double& centre, double dx, double dy, bool fine, SIZE screen)
{
    const double step = fine ? 10.0 : 1.0;
    if (screen.cx > 0)
        width -= dx / (screen.cx * step);
    if (screen.cy > 0)
        centre -= dy / (screen.cy * step);
    width = std::min(width, 1.0);
}

}
