// The slices a segment's views show, for the thumbnails that mark them.
#include "workspace/CSegment.h"

std::map<odm::VirtualSlice, std::uint32_t> CSegment::GetShownSlices(const ISegmentView*) const
{
    return {};
}
