// The frames' way to the panes' cell frames and overlays.
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/services/WorkspaceWorkingAreaServices.h"

// The kind travels on as the overlay's colour value, bit for bit; the pane's own result is
// dropped.
void WorkspaceWorkingAreaServices::ShowMarker(CMultipleViewPane& pane, std::uint32_t kind, const std::wstring& text)
{
    (void)pane.ShowPaneOverlay(static_cast<COLORREF>(kind), text.c_str());
}

void WorkspaceWorkingAreaServices::RefreshAll(CMultipleViewPane& pane)
{
    pane.RefreshAll();
}

void WorkspaceWorkingAreaServices::DrawCellFrames(CMultipleViewPane& pane)
{
    pane.DrawCellFrames();
}

void WorkspaceWorkingAreaServices::DrawCellFrame(CMultipleViewPane& pane, int cell)
{
    pane.RedrawCellFrame(cell);
}

// Text is returned only while the overlay shows; a hidden overlay gives an empty string, whatever
// text the pane still holds.
std::wstring WorkspaceWorkingAreaServices::GetSynchronisationIndicatorText(CMultipleViewPane& pane)
{
    return pane.IsOverlayShown() ? pane.GetOverlayText() : std::wstring();
}
