// The main frame's reaction to changed open studies: title, protocols or layouts, tool pages,
// waveforms and analyses, then the generic refresh.
#include "frames/main/CMainFrame.h"

void CMainFrame::OnOpenStudiesChanged(const StudiesContentChanges& change, bool deferred)
{
    CGenericFrameWnd::OnOpenStudiesChanged(change, deferred);
}

auto CMainFrame::SnapshotSeriesImageCounts() const -> std::map<SeriesPtr, std::uint32_t>
{
    return {};
}
