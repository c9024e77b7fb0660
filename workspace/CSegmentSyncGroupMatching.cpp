// Whether two segments can be synchronised with a sync type, and which image of the secondary
// matches the primary's at link time.
#include "workspace/CSegmentSyncGroup.h"

#include "objectmodel/SeriesBase_C.h"
#include "workspace/CSegment.h"

bool IsSingleOrientationSeries(odm::SeriesBase_C*)
{
    return true;
}

bool CSegmentSyncGroup::CanSynchroniseSeries(std::int32_t, odm::SeriesBase_C*, odm::SeriesBase_C*, std::int32_t*)
{
    return false;
}

bool CSegmentSyncGroup::MatchLink(CSegment*, ISegmentView*, PackedPosition, CSegment*, std::int32_t, zolib::Plane&,
                                  SeriesPtr&, SyncSliceFilter*)
{
    return false;
}

bool CSegmentSyncGroup::FindBestViewPair(CSegment*, CSegment*, std::int32_t, zolib::Plane&, SyncSliceFilter*)
{
    return false;
}

bool CSegmentSyncGroup::CompleteMatch(CSegment*, const zolib::Plane&, CSegment*, ISegmentView*, std::int32_t,
                                      zolib::Plane&, SyncSliceFilter*)
{
    return false;
}
