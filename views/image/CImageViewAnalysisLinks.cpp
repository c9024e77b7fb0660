// The image view's links to quantitative analyses: the analysis it works with and the analysis
// view that shows it beside the image.
#include "views/image/CImageView.h"

#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/MessageBox.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/QuantitativeAnalysis.h"
#include "objectmodel/Series.h"
#include "views/base/BaseViewCast.h"
#include "views/neighbours/QuantitativeAnalysis.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/panes/MultipleViewPaneCast.h"
#include "workspace/segments/CSegmentManager.h"

#include <vector>

namespace {

// The view in the pane's first cell, or null.
CBaseView* FirstCellView(const CMultipleViewPane& pane)
{
    return dynamic_cast<CBaseView*>(pane.GetView(0));
}

bool IsShownPane(const CMultipleViewPane& pane)
{
    return ::IsWindowVisible(pane.GetSafeHwnd()) != FALSE;
}

// The panes of the areas, area by area in the frame's order.
std::vector<CMultipleViewPane*> PanesOf(const std::vector<IFrameWorkingArea*>& areas)
{
    std::vector<CMultipleViewPane*> all;
    for (IFrameWorkingArea* area : areas) {
        if (area == nullptr)
            continue;
        std::vector<IFramePane*> panes;
        area->GetPanes(panes);
        for (IFramePane* pane : panes) {
            if (pane != nullptr)
                all.push_back(ToMultipleViewPane(pane));
        }
    }
    return all;
}

}

std::shared_ptr<CQuantitativeAnalysis> CImageView::FindQuantitativeAnalysis()
{
    if (dynamic_cast<CMainFrame*>(AfxGetMainWnd()) == nullptr || m_pane == nullptr)
        return nullptr;
    CSegmentManager* manager = m_pane->GetSegmentManager();
    if (manager == nullptr)
        return nullptr;
    QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
    if (CSegment* segment = GetSegment()) {
        if (ISegmentView* attached = manager->FindQuantitativeAnalysisView(segment)) {
            auto* view = dynamic_cast<CBaseView*>(attached);
            CQuantitativeAnalysisView* analysisView = view != nullptr ? analyses.AsAnalysisView(*view) : nullptr;
            return analysisView != nullptr ? analyses.GetViewAnalysis(*analysisView) : nullptr;
        }
    }
    return analyses.GetCurrentAnalysis();
}

bool CImageView::AttachQuantitativeAnalysisView()
{
    QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
    const std::shared_ptr<CQuantitativeAnalysis> analysis = analyses.GetCurrentAnalysis();
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!analysis || frame == nullptr)
        return false;
    CBaseView* active = views::BaseViewOf(frame->GetActiveView());

    // An analysis view that already shows the analysis is enough. The last area for analyses
    // that shows other analyses comes to the front: the user looks there for the new one.
    std::vector<IFrameWorkingArea*> areas;
    frame->GetWorkingAreas(areas, false);
    IFrameWorkingArea* analysesArea = nullptr;
    for (IFrameWorkingArea* area : areas) {
        if (area == nullptr)
            continue;
        for (CMultipleViewPane* pane : PanesOf({area})) {
            if (!IsShownPane(*pane) || pane->IsEmpty())
                continue;
            CBaseView* view = FirstCellView(*pane);
            CQuantitativeAnalysisView* analysisView = view != nullptr ? analyses.AsAnalysisView(*view) : nullptr;
            if (analysisView == nullptr)
                continue;
            if (analyses.GetViewAnalysis(*analysisView) == analysis)
                return true;
            if (area->IsQAWorkingArea())
                analysesArea = area;
        }
    }
    if (analysesArea != nullptr) {
        if (CWnd* window = analysesArea->GetAreaWindow())
            window->BringWindowToTop();
    }

    // The target: the first cell of the first shown empty pane, else the first pane of the
    // frame's area for analyses.
    CBaseView* target = nullptr;
    for (CMultipleViewPane* pane : PanesOf(areas)) {
        if (IsShownPane(*pane) && pane->IsEmpty()) {
            target = FirstCellView(*pane);
            if (target != nullptr)
                break;
        }
    }
    if (target == nullptr) {
        if (IFrameWorkingArea* area = views::GetQuantitativeAnalysisServices().GetAnalysisWorkingArea(*frame)) {
            const std::vector<CMultipleViewPane*> panes = PanesOf({area});
            if (!panes.empty())
                target = FirstCellView(*panes.front());
        }
    }
    if (target == nullptr) {
        AfxMessageBox(IDS_QA_NONE_EMPTY_VIEW, MB_OK);
        return false;
    }

    // The target's pane gives up the analysis view it carried; the active image view of another
    // pane, showing a series of the analysis, gets the new one for its segment.
    CMultipleViewPane* targetPane = target->GetPane();
    CSegmentManager* manager = targetPane != nullptr ? targetPane->GetSegmentManager() : nullptr;
    if (manager != nullptr && analyses.AsAnalysisView(*target) != nullptr)
        manager->SetQuantitativeAnalysisView(target, nullptr);
    CSegment* activeSegment = nullptr;
    if (auto* activeImageView = dynamic_cast<CImageView*>(active);
        activeImageView != nullptr && activeImageView->GetPane() != targetPane) {
        const SeriesPtr& series = activeImageView->GetShownSeries();
        if (series && views::GetQuantitativeAnalysisServices().IsSeriesOfAnalysis(*analysis, *series, false))
            activeSegment = activeImageView->GetSegment();
    }

    CBaseView* shown = views::BaseViewOf(frame->ShowQuantitativeAnalysisView(target, *analysis));
    if (shown == nullptr || analyses.AsAnalysisView(*shown) == nullptr)
        return false;
    if (activeSegment != nullptr && manager != nullptr)
        manager->SetQuantitativeAnalysisView(shown, activeSegment);
    return true;
}
