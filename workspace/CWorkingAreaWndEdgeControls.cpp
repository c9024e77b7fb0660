// The edge controls (scroll bars, frame-number indicator, dimension buttons) come with their own
// issue; until then there is nothing to show, switch or scroll.
#include "workspace/CWorkingAreaWnd.h"

bool CWorkingAreaWnd::CanSwitchDimension() const
{
    return false;
}

void CWorkingAreaWnd::ScrollDimensionRow(std::int32_t) {}

void CWorkingAreaWnd::UpdateScrollBars() {}

CWnd* CWorkingAreaWnd::GetEdgeControl(std::int32_t) const
{
    return nullptr;
}
