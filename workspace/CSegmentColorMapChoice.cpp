// Where a colour-map choice made for a view goes: the shared map, the settings of the view's
// modalities, or the base map of its segment and update group.
#include "workspace/CSegment.h"

void CSegment::SetColorMap(ISegmentView*, const ColorMaps::ColorMap&) {}

void CSegment::SetFusionColorMap(ISegmentView*, const ColorMaps::ColorMap&) {}

void CSegment::SetSharedColorMap(const ColorMaps::ColorMap&) {}
