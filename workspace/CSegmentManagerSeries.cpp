// Showing a series in a view and in the view's update group, and the slab and group flag of a
// view's update group.
#include "workspace/CSegmentManager.h"

#include "objectmodel/SeriesBase_C.h"
#include "workspace/CSegment.h"

void CSegmentManager::ShowSeriesInView(ISegmentView*, SeriesPtr, bool) {}
void CSegmentManager::ShowSelectionInGroup(CSegment*, const ImageSelection&) {}
void CSegmentManager::UpdateGroupOfView(ISegmentView*, std::int32_t, double) {}
void CSegmentManager::SetSlabModeOfView(ISegmentView*, std::int32_t) {}
void CSegmentManager::SetGroupFlagOfView(ISegmentView*, bool) {}
