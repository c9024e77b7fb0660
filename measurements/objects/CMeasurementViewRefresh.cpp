// What the line and point kinds do after a view was updated: when the view is visible and shows
// them, and is their own transversal view or a recomputation is pending, their values and value
// label are made anew.
#include "measurements/objects/CMeasurement.h"

#include "views/base/CBaseView.h"

void CMeasurement::RefreshForUpdatedView(CBaseView* view, std::int32_t flags)
{
    if (view == nullptr || ::IsWindowVisible(view->m_hWnd) == FALSE)
        return;
    if (GetVisiblePoints(view, flags) < 1 || (!IsBoundToView(view) && !m_recomputePending))
        return;
    RecomputeValues(view, flags);
    UpdateValueLabel(view, flags);
    m_recomputePending = false;
}
