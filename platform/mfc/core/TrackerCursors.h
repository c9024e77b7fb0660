#pragma once
// The cursors of a rectangle tracker's handles, shared by every tracker that shows them.
#include "platform/base/Types.h"

// Handles 0 to 7 (corners, then the sides' middles), 8 the rectangle and 9 its hatched border
// outside it: the class library's cursor of the way the handle moves, or the system's of the same
// shape when the resource module lacks it. Null for any other index.
HCURSOR LoadTrackerCursor(int handle);
