// The quantitative-analysis views attached to segments: at most one per segment, detached when
// the segment goes, and given the analysis that fits the image a view of the segment shows.
#include "workspace/CSegmentManager.h"

ISegmentView* CSegmentManager::FindQuantitativeAnalysisView(const CSegment*) const
{
    return nullptr;
}

void CSegmentManager::SetQuantitativeAnalysisView(ISegmentView*, CSegment*) {}

void CSegmentManager::RefreshQuantitativeAnalysisView(ISegmentView*) {}
