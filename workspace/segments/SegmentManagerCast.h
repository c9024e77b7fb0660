#pragma once
// The segment manager behind the one a frame holds: every frame's manager is made by this
// folder's screen-segment services.
#include "workspace/segments/CSegmentManager.h"

// Null stays null.
inline CSegmentManager* AsSegmentManager(IFrameSegmentManager* manager)
{
    return static_cast<CSegmentManager*>(manager);
}
