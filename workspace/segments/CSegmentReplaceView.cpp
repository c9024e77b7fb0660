// A view of a pane takes the place of another view of the same pane in the segment's grid.
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"

bool CSegment::ReplaceView(ISegmentView* oldView, ISegmentView* newView, bool show)
{
    const auto entry = m_viewGrid.find(oldView);
    if (entry == m_viewGrid.end() || !newView || oldView->GetPane() != newView->GetPane())
        return false;
    const PackedPosition gridPosition = entry->second;

    // The view leaves the segment it showed before; it stands where the old view stood, pinned
    // as that one was, to this segment.
    CSegment* previous = newView->GetSegment();
    newView->SetPinState(oldView->GetPinState(), this);
    if (previous)
        previous->OnViewPinnedAway(newView);

    m_viewGrid.erase(oldView);
    m_viewGrid[newView] = gridPosition;
    if (show)
        UpdateView(*newView, false);
    return true;
}
