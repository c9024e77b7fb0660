/*
 * Places panes within the working area and reports their rectangles. Layout, maximising, restoring
 * and painting return without moving anything.
 */
#include "workspace/CMultipleViewPane.h"
#include "workspace/CWorkingAreaWnd.h"

// The rectangle is not written, so the caller must initialise it before the call.
void CWorkingAreaWnd::GetLayoutRect(RECT&) const {}

void CWorkingAreaWnd::RecalcLayout(bool, bool, bool) {}

void CWorkingAreaWnd::PlacePane(CMultipleViewPane&, int, int, int, int, bool, bool, bool, bool) {}

std::int32_t CWorkingAreaWnd::GetPaletteWidth(std::int32_t) const
{
    return 0;
}

void CWorkingAreaWnd::GetRelativePaneRects(std::vector<RelativePaneRect>& rects) const
{
    // The list comes back empty even if the caller passed a filled one.
    rects.clear();
}

void CWorkingAreaWnd::MaximizeSelectedPane() {}

void CWorkingAreaWnd::RestoreMaximizedPane() {}

void CWorkingAreaWnd::OnSize(UINT, int, int) {}

void CWorkingAreaWnd::OnPaint() {}
