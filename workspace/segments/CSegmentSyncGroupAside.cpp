// A segment's group taken out while the views of the segment change hands, and put back.
#include "workspace/segments/CSegment.h"

#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CSegmentSyncGroup.h"

std::unique_ptr<CSegmentSyncGroup> CSegment::SetSyncGroupAside()
{
    return std::move(m_syncGroup);
}

void CSegment::PutSyncGroupBack(std::unique_ptr<CSegmentSyncGroup> group)
{
    // A group the segment came to lead meanwhile stays; the one set aside then goes, quietly.
    if (!m_syncGroup)
        m_syncGroup = std::move(group);
}
