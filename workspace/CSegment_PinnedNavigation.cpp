// Stepping a pinned view: a section view along its range, a transversal view along its path, a
// 3D or section view through the free dimension, an analysis view through its analysis.
#include "workspace/CSegment_Pinned.h"

bool CSegment_Pinned::CanScroll(const ISegmentView* view, bool backward) const
{
    return CSegmentWithImageSet::CanScroll(view, backward);
}

bool CSegment_Pinned::CanScrollBack() const
{
    return CSegmentWithImageSet::CanScrollBack();
}

bool CSegment_Pinned::CanScrollForward() const
{
    return CSegmentWithImageSet::CanScrollForward();
}

void CSegment_Pinned::Scroll(std::int32_t delta, std::int32_t unit, std::int32_t stepKind)
{
    CSegmentWithImageSet::Scroll(delta, unit, stepKind);
}

void CSegment_Pinned::ScrollToStart()
{
    CSegmentWithImageSet::ScrollToStart();
}

void CSegment_Pinned::ScrollToEnd()
{
    CSegmentWithImageSet::ScrollToEnd();
}

void CSegment_Pinned::GoToSelectedPoint()
{
    CSegmentWithImageSet::GoToSelectedPoint();
}

void CSegment_Pinned::OnBeforeMove(bool) {}
