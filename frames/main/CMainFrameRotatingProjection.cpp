// The rotating projection's two messages: its worker has finished (the result is stored on the
// frame's thread while the worker waits), and its series is to be shown in the view it was
// computed for, which keeps it pinned.
#include "frames/main/CMainFrame.h"

#include "frames/main/MainFrameMessages.h"
#include "frames/neighbours/ImageViews.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"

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
    ViewBaseServices& views = GetViewBaseServices();
    CBaseView* view = sections.GetProjectionJobView(*job);
    IFramePane* pane = nullptr;
    if (view != nullptr) {
        pane = views.GetPane(*view);
    } else {
        pane = GetActivePane();
        view = pane != nullptr ? pane->GetSelectedCellView() : nullptr;
    }
    const SeriesPtr series = sections.GetProjectionJobSeries(*job);
    if (view == nullptr || pane == nullptr || !series)
        return 0;
    // An analysis view of the segment would draw over the projection.
    if (GetImageViewServices().AsImageView(*view) != nullptr) {
        IFrameSegmentManager* manager = GetExistingSegmentManager();
        IFrameSegment* segment = views.GetSegment(*view);
        if (manager != nullptr && segment != nullptr && manager->HasQuantitativeAnalysisView(*segment))
            manager->SetQuantitativeAnalysisView(nullptr, *segment);
    }
    if (!views.IsPinned(*view))
        views.PinView(*view, kPinnedToShownSeries, true);
    pane->ShowObjectInView(*view, series, kShowRedrawn);
    return 0;
}
