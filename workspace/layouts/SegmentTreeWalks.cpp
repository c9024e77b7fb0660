#include "workspace/layouts/SegmentTreeWalks.h"

void CollectLeafSegments(Layouts::SEGMENT*, std::vector<Layouts::SEGMENT*>&) {}

void ComputeSegmentRects(Layouts::SEGMENT*) {}
