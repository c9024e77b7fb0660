// The cell spans, the cell frames and the pane overlay come with their own issues; until then no
// cell is expandable and the pane paints nothing around its views.
#include "workspace/CMultipleViewPane.h"

void CMultipleViewPane::UpdateSpanState() {}

bool CMultipleViewPane::IsCellExpandable(std::int32_t) const
{
    return false;
}

void CMultipleViewPane::ExpandCell(std::int32_t, bool, bool) {}

void CMultipleViewPane::ResetCellSpans() {}

void CMultipleViewPane::RedrawCellFrame(std::int32_t) {}

void CMultipleViewPane::DrawPaneFrame(CDC*) {}

void CMultipleViewPane::DrawCellFrame(CDC*, std::int32_t, bool) {}

void CMultipleViewPane::DrawCellFrames() {}

void CMultipleViewPane::RefreshAll() {}
