// Changes the manager carries from one segment to others: update groups, reference lines,
// re-sorted series, changed registrations and rebuilt series dimensions.
#include "workspace/CSegmentManager.h"

#include "workspace/CSegment.h"

void CSegmentManager::UpdateGroup(CSegment*) {}
void CSegmentManager::RefreshSegmentsOfSeries(const std::set<SeriesPtr>&) {}
void CSegmentManager::UpdateReferenceLines(ISegmentView*, bool) {}
void CSegmentManager::OnCorrelationsChanged(bool) {}
void CSegmentManager::ReapplySelectionsOfSeries(const SeriesPtr&) {}
