#pragma once
// The two rules by which a mouse drag changes a window: the movement (dx, dy, in pixels from the
// drag's anchor) changes width and centre, or, for a preset of a look-up table, its fractions.
#include "platform/base/Types.h"

namespace views {

// Width and centre of a window (stored units) after a drag. A non-zero `range` (the values the
// view can show, highest - lowest + 1) scales the movement so that one screen width or height
// covers it. Without `boundsMode` dx widens the window and dy moves its centre, up for a view
// whose level sign is 0 or more; in `boundsMode` (the modality adjusts lower and upper bounds)
// dx moves the lower bound and dy the upper one. The width ends in 1..(max - min + 1), the centre
// in min..max. A screen of no size does not scale.
void ApplyWindowLevelDrag(double& width, double& centre, double min, double max, double dx, double dy, double range,
                          bool boundsMode, int levelSign, SIZE screen);

// Width and centre of a look-up-table preset (fractions) after a drag: a whole screen width or
// height changes them by 1, by a tenth with `fine` (Shift held); the width stays at most 1.
void ApplyLutDrag(double& width, double& centre, double dx, double dy, bool fine, SIZE screen);

}
