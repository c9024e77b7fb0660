// Bringing an MPR segment's synchronisation up to date after its section view was placed by
// someone other than the group.
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/PackedPosition.h"

void CSegment_MPR::UpdateSynchronisation(bool force)
{
    // A follower always asks its primary where it belongs now; a segment of a group only when
    // forced.
    if (m_primarySegment != nullptr || (force && m_syncGroup != nullptr))
        Resynchronise(PackedPosition::None(), PackedPosition::None());
}
