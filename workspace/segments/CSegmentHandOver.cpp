// Handing a segment's place in a synchronisation to the segment that replaces it: a primary
// hands its whole group over, a secondary has the new segment take its link. The new segment
// must take part in no synchronisation of its own.
#include "workspace/segments/CSegment.h"

#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/CSegmentSyncGroup.h"

bool CSegment::HandOverSynchronisation(CSegment* segment)
{
    if (!segment || segment == this || segment->m_syncGroup || segment->m_primarySegment)
        return false;
    if (m_syncGroup)
        return m_syncGroup->MoveToPrimary(this, segment);
    if (m_primarySegment && m_primarySegment->m_syncGroup)
        return m_primarySegment->m_syncGroup->ReplaceSecondary(this, segment);
    return false;
}
