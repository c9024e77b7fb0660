// Handing a segment's place in a synchronisation to the segment that replaces it. The moves of
// a group between its members belong to the synchronisation; until it gives them no place is
// handed over, so a segment that takes part in a synchronisation keeps it and is not replaced.
#include "workspace/CSegment.h"

bool CSegment::HandOverSynchronisation(CSegment*)
{
    return false;
}
