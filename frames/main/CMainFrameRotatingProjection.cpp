// The rotating projection's two messages: its worker has finished (the result is stored on the
// frame's thread while the worker waits), and its series is to be shown in the view it was
// computed for, which keeps it pinned.
#include "frames/main/CMainFrame.h"

#include "frames/main/MainFrameMessages.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"

namespace {

// lParam of the message.
constexpr LPARAM kProjectionFinished = 0;
constexpr LPARAM kShowProjection = 1;
// A view pinned to what it shows.
constexpr int kPinnedToShownSeries = 2;
// The show flag that redraws the view at once.
constexpr UINT kShowRedrawn = 1;

}

LRESULT CMainFrame::OnRotatingProjection(WPARAM wParam, LPARAM lParam)
{
    auto* job = reinterpret_cast<CWorkerThread*>(wParam);
    if (job == nullptr)
        return 0;
    SectionViewServices& sections = GetSectionViewServices();
    if (lParam == kProjectionFinished) {
        sections.FinishProjectionJob(*job);
        return 0;
    }
    if (lParam != kShowProjection)
        return 0;
    IFrameView* view = sections.GetProjectionJobView(*job);
    IFramePane* pane = nullptr;
    if (view != nullptr) {
        pane = view->GetFramePane();
    } else {
        pane = GetActivePane();
        view = pane != nullptr ? pane->GetSelectedCellView() : nullptr;
    }
    const SeriesPtr series = sections.GetProjectionJobSeries(*job);
    if (view == nullptr || pane == nullptr || !series)
        return 0;
    // An analysis view of the segment would draw over the projection.
    if (view->AsFrameImageView() != nullptr) {
        IFrameSegmentManager* manager = GetExistingSegmentManager();
        IFrameSegment* segment = view->GetFrameSegment();
        if (manager != nullptr && segment != nullptr && manager->HasQuantitativeAnalysisView(*segment))
            manager->SetQuantitativeAnalysisView(nullptr, *segment);
    }
    if (!view->IsPinned())
        view->PinView(kPinnedToShownSeries, true);
    pane->ShowObjectInView(*view, series, kShowRedrawn);
    return 0;
}
