// The MPR segments pinned out of a 2D segment, listed so that the segment can tell them when it
// changes and the manager can find them.
#include "workspace/CSegment_Image.h"

std::vector<CSegment*> CSegment_Image::GetMprSegments() const
{
    return m_mprSegments;
}

void CSegment_Image::AddMprSegment(CSegment*) {}

void CSegment_Image::RemoveMprSegment(CSegment*) {}

bool CSegment_Image::HasMprSegment(const CSegment*) const
{
    return false;
}
