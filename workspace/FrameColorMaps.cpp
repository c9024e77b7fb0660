/*
 * Accepts the views and returns, leaving them and all other state untouched.
 */
#include "workspace/FrameColorMaps.h"

void RefreshFrameColorMaps(FrameColorMapViews) {}
