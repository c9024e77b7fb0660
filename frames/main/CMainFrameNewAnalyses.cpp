// Quantitative analyses that arrived with the open studies: the analyses page of the tools panel
// comes up with the first of them, and a single new study with analyses is shown in the built-in
// analysis layout, its curves tied to the images they measure.
#include "app/state/Global_C.h"
#include "frames/main/BuiltInLayoutData.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/WorkingAreaAnalysisView.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/QuantitativeAnalysis.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <cstdint>
#include <memory>
#include <span>

namespace {

// The analyses page among the tools panel's sub-dialogs.
constexpr UINT kAnalysesSubDialog = 0x10000001;

using AnalysisPtr = utility::intrusive_ptr<odm::QuantitativeAnalysis>;

// Walks the analyses of the open studies, in the order the container lists the studies and
// each study's analyses in list order, until `visit` answers true; the analysis it stopped at.
template <class Visit>
AnalysisPtr FindOpenAnalysis(Visit visit)
{
    const StudiesContainer_C::SnapshotPtr studies = Global_C::Instance().GetOpenStudies().GetStudies();
    if (!studies)
        return nullptr;
    for (const CGenericFrameWnd::StudyPtr& study : *studies) {
        if (!study)
            continue;
        AnalysisPtr found;
        study->GetAnalyses().VisitWhile([&](odm::QuantitativeAnalysis& analysis) {
            if (!visit(analysis))
                return true;
            found = AnalysisPtr(&analysis);
            return false;
        });
        if (found)
            return found;
    }
    return nullptr;
}

// The first analysis of the first open study that has any.
AnalysisPtr FirstOpenAnalysis()
{
    return FindOpenAnalysis([](odm::QuantitativeAnalysis&) { return true; });
}

}

CToolsAnalysesTab* CMainFrame::FindAnalysesTab()
{
    if (m_pToolsDlg == nullptr)
        return nullptr;
    CWnd* subDialog = GetToolsPanelServices().GetSubDialog(*m_pToolsDlg, kAnalysesSubDialog);
    return subDialog != nullptr ? GetQuantitativeAnalysisServices().AsAnalysesTab(*subDialog) : nullptr;
}

void CMainFrame::ShowNewAnalysesInTab(bool deferred)
{
    QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
    // A catch-up call leaves an analysis the user already works with alone.
    if (deferred && analyses.GetCurrentAnalysis())
        return;
    CToolsAnalysesTab* tab = FindAnalysesTab();
    if (tab == nullptr)
        return;
    ShowToolsPane(true);
    GetToolsPanelServices().ShowPage(*m_pToolsDlg, frames::kAnalysesToolsPage, false);
    if (const AnalysisPtr first = FirstOpenAnalysis())
        analyses.SelectAnalysis(*tab, *first);
}

void CMainFrame::ApplyAnalysisLayout()
{
    LayoutServices& layouts = GetLayoutServices();
    const LayoutInfoPtr layout(layouts.NewLayoutInfo());
    if (!layout)
        return;
    bool error = false;
    layouts.Read(*layout, frames::AnalysisLayoutRecord(), error);
    if (error)
        return;
    layouts.SetBuiltIn(*layout);

    // The first analysis whose curves come out, with the images they were computed over; else
    // the first analysis with the images it refers to.
    QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
    std::shared_ptr<CImageSelection> selection;
    AnalysisPtr chosen = FindOpenAnalysis([&](odm::QuantitativeAnalysis& analysis) {
        selection = analyses.ComputeCurves(analysis);
        return selection != nullptr;
    });
    if (!chosen) {
        chosen = FirstOpenAnalysis();
        if (chosen)
            selection = analyses.GetReferencedImages(*chosen);
    }
    if (!chosen || !selection)
        return;
    // A layout that did not take leaves the user's views as they are: the analysis would
    // otherwise take the place of whatever the active view shows.
    if (!layouts.ApplyLayoutWithContent(*layout, selection, *chosen))
        return;

    IFrameView* view = GetActiveView();
    if (IFramePane* pane = view != nullptr ? view->GetFramePane() : nullptr; pane != nullptr) {
        pane->ShowAnalysisInView(*view, *chosen);
        if (IFrameWorkingArea* area = pane->GetFrameWorkingArea(); area != nullptr) {
            IFrameView* analysisView = frames::FindQuantitativeAnalysisView(*area);
            IFrameSegment* segment = view->GetFrameSegment();
            IFrameSegmentManager* manager = GetSegmentManager();
            if (analysisView != nullptr && segment != nullptr && manager != nullptr)
                manager->SetQuantitativeAnalysisView(analysisView, *segment);
        }
    }
    // The layout selected the analysis: the page shows it, with or without an active view.
    if (CToolsAnalysesTab* tab = FindAnalysesTab(); tab != nullptr)
        analyses.RefreshAfterSelection(*tab);
}
