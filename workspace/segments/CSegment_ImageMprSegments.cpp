// The MPR segments pinned out of a 2D segment, listed so that the segment can tell them when it
// changes and the manager can find them.
#include "workspace/segments/CSegment_Image.h"

#include <algorithm>

std::vector<CSegment*> CSegment_Image::GetMprSegments() const
{
    return m_mprSegments;
}

void CSegment_Image::AddMprSegment(CSegment* segment)
{
    // The manager lists each MPR segment once, when it pins a view into it.
    m_mprSegments.push_back(segment);
}

void CSegment_Image::RemoveMprSegment(CSegment* segment)
{
    std::erase(m_mprSegments, segment);
}

bool CSegment_Image::HasMprSegment(const CSegment* segment) const
{
    return std::find(m_mprSegments.begin(), m_mprSegments.end(), segment) != m_mprSegments.end();
}
