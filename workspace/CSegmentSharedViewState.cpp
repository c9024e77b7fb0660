// State one view hands to the other views of its segment, and the views laid out again after
// the manager rebuilt the segment.
#include "workspace/CSegment.h"

void CSegment::ShareCutLineState(ISegmentView*) {}

void CSegment::RebuildViewsAndMap() {}
