// The road from a finished load to the screen: the held-back arrangement, the snapshot before a
// load, the processing after it, the first showing and the activation of the main window.
#include "frames/main/CMainFrame.h"

void CMainFrame::SetArrangementDeferred(bool deferred)
{
    m_bArrangementDeferred = deferred;
}

void CMainFrame::RememberOpenStudies() {}

void CMainFrame::RefreshThumbnails(bool) {}

void CMainFrame::OnStudiesLoaded(bool) {}

void CMainFrame::EnsureShown()
{
    ShowFirstTime();
}

void CMainFrame::BringToFront(HWND) {}

void CMainFrame::OnSeriesImagesAdded(const std::set<SeriesPtr>&) {}

void CMainFrame::ShowPagesForOpenObjects(bool) {}
