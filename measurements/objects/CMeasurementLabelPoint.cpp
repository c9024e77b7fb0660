// What the line and point kinds share around their label point: the refresh after a view update
// and the placement of the user's label box beside that point.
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

bool CMeasurement::PlaceLabelBesideLabelPoint(const RECT&, CBaseView*, zolib::Point2&)
{
    return false;
}
