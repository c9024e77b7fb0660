#pragma once
// The segment behind a segment the frames hand back: every segment they hold came from a
// segment manager of this folder.
#include "workspace/segments/CSegment.h"

inline CSegment& AsSegment(IFrameSegment& segment)
{
    return static_cast<CSegment&>(segment);
}

inline const CSegment& AsSegment(const IFrameSegment& segment)
{
    return static_cast<const CSegment&>(segment);
}
