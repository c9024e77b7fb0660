// The main frame's commands of quantitative analyses: a new analysis over the series of the
// active image view (after the study's virtual images are resolved behind a progress window),
// the analyses page's own commands handed to it, and the display settings of the active
// analysis view.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/QuantitativeAnalysis.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/AnalysisSettings.h"
#include "studies/WorkBehindProgress.h"
#include "studies/CWorkerThread.h"
#include "studies/NotificationContext.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using AnalysisSeriesList = std::vector<utility::intrusive_ptr<odm::SeriesBase_C>>;

// Resolves the virtual images of the series on a worker thread behind a cancellable progress
// window; false when the user cancelled (or no window watched the worker to its end).
bool ResolveAnalysisVirtualImages(HWND owner, const AnalysisSeriesList& series,
                                  const frames::VirtualImageWaitSteps& steps)
{
    // Declared before the worker, whose work writes it until the worker is gone.
    std::atomic<bool> resolved{false};
    CWorkerThread worker(GetThreadNotificationContext(), owner);
    // Position, cancel flag and maximum are set before the work starts, so the progress window
    // never begins with unset values. One step stands for one series: a list of 4 gives a maximum
    // of 4.
    worker.progressPosition.exchange(0);
    worker.cancelRequested.exchange(false);
    worker.progressMaximum.exchange(static_cast<std::int32_t>(series.size()));
    // The lambda's return value of 0 says nothing about the outcome; that travels through the
    // atomic, which the worker thread writes and this thread reads.
    if (!RunWorkBehindProgress(worker, LoadStringText(IDS_ON_DEMAND_PROGRESS), owner, [&] {
            resolved.exchange(frames::WaitForVirtualImages(series, worker, steps));
            return std::intptr_t{0};
        }))
        return false;
    // Reached only when the progress run reported true; the wait itself may still have ended with
    // false, and the caller gives up in either case.
    return resolved.load();
}

// The active view as an analysis view, with the services that answer for it.
CQuantitativeAnalysisView* ActiveAnalysisView(IFrameView* view)
{
    return view != nullptr ? GetQuantitativeAnalysisServices().AsAnalysisView(*view) : nullptr;
}

// The analysis' display changed: its users hear of it and the frame repaints.
void AnnounceAnalysisSettings(CMainFrame& frame, CQuantitativeAnalysis& analysis)
{
    // The message carries just the analysis' address and no share in its ownership; both callers
    // hold a shared_ptr across this call.
    NotificationManagerHolder::Get().Send(NotificationCode::AnalysisSettingsChanged,
                                          reinterpret_cast<UINT_PTR>(&analysis), 0);
    if (frame.GetSafeHwnd() != nullptr)
        frame.Invalidate(TRUE);
}

// Serves the command and its check mark alike, so both agree on the number of a mode. An id not
// listed counts as mode 0.
int EvaluationModeOfCommand(UINT id)
{
    switch (id) {
    case ID_QA_EVALUATION_MODE_DIFFERENTIAL:
        return 1;
    case ID_QA_EVALUATION_MODE_NORMALIZED:
        return 2;
    default:
        return 0;
    }
}

// The tool of each of the analyses page's tool buttons.
int AnalysisToolOfCommand(UINT id)
{
    switch (id) {
    case ID_QUANTITATIVE_FREEHAND:
        return frames::VM_QUANTITATIV_FREEHAND;
    case ID_QUANTITATIVE_RECTANGLE:
        return frames::VM_QUANTITATIV_RECTANGLE;
    case ID_QUANTITATIVE_ELLIPSE:
        return frames::VM_QUANTITATIV_ELLIPSE;
    default:
        // 0 means no tool; OnUpdateAnalysisTool tests for it before comparing modes.
        return 0;
    }
}

}

frames::VirtualImageWaitSteps CMainFrame::GetVirtualImageWaitSteps()
{
    return frames::ProcessVirtualImageWaitSteps();
}

// Works in stages, each of which can end the command without a change to the study: find the
// series, resolve virtual images, ask the user, create the analysis. Only then is it added and
// made current.
void CMainFrame::OnQaNew()
{
    // A plain pointer that does not keep the view alive. After the progress window it is first
    // compared with the active view and used again only if they match.
    IFrameView* view = GetActiveView();
    if (view == nullptr || view->AsFrameImageView() == nullptr)
        return;
    const SeriesPtr series = view->GetCurrentSeriesBase();
    const utility::intrusive_ptr<odm::IStudy> study = series ? series->GetStudy() : nullptr;
    if (!study)
        return;
    const AnalysisSeriesList list = study->GetSeriesList(true);
    // Without virtual images no worker or progress window is started, and the view needs no second
    // check.
    if (frames::AnyHasVirtualImages(list)) {
        if (!ResolveAnalysisVirtualImages(GetSafeHwnd(), list, GetVirtualImageWaitSteps()))
            return;
        // The progress window's loop may have let the view go or show something else.
        if (GetActiveView() != view || view->GetCurrentSeriesBase() != series)
            return;
    }
    // Read after the wait, so that it matches what the view shows now. The dialog and the new
    // analysis get this same copy, and the view is not used any more.
    const odm::SeriesSubset selection = view->GetViewImageSelection(false);
    QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
    NewAnalysisChoice choice;
    if (!analyses.RunNewAnalysisDialog(this, series, selection, choice))
        return;
    const std::shared_ptr<CQuantitativeAnalysis> analysis = analyses.CreateAnalysis(*study, choice, selection);
    if (!analysis)
        return;
    // The study receives the analysis before it becomes the current one.
    analyses.AddAnalysis(*study, analysis);
    analyses.SetCurrentAnalysis(analysis);
}

void CMainFrame::OnUpdateQaNew(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    // A cheaper test than the one in OnQaNew: it does not ask whether the series has a study, so
    // the handler keeps its own checks.
    cmdUI->Enable(view != nullptr && frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::Image) &&
                  view->GetCurrentSeriesBase());
}

void CMainFrame::OnToolsQuantitativeAnalyses()
{
    if (CToolsAnalysesTab* tab = FindAnalysesTab())
        GetQuantitativeAnalysisServices().ActivateForStudies(*tab);
}

void CMainFrame::OnAnalysesPageCommand(UINT id)
{
    // The id goes on unchanged, and without an analyses page the command does nothing.
    if (CToolsAnalysesTab* tab = FindAnalysesTab())
        GetQuantitativeAnalysisServices().OnToolCommand(*tab, id);
}

void CMainFrame::OnUpdateAnalysisTool(CCmdUI* cmdUI)
{
    const int tool = AnalysisToolOfCommand(cmdUI->m_nID);
    const int mode = frames::EffectiveViewMode(GetViewMode(), GetLastViewMode());
    // A tool shows as checked in its own mode and in the next higher one: a tool numbered 40 would
    // be checked in modes 40 and 41. The test against 0 keeps an unknown command from being
    // checked in modes 0 and 1.
    cmdUI->SetCheck(tool != 0 && (mode == tool || mode == tool + 1) ? 1 : 0);
}

void CMainFrame::OnStopQuantitativeManipulate()
{
    // The view mode is switched off before the edit of the region is ended.
    SetViewMode(GetActiveView(), 0);
    GetQuantitativeAnalysisServices().EndRoiEdit();
}

// Each command routed here does the same, so the id is ignored. Unlike
// OnStopQuantitativeManipulate, this leaves the region edit alone.
void CMainFrame::OnEndAnalysisTool(UINT /*id*/)
{
    SetViewMode(GetActiveView(), 0);
}

void CMainFrame::OnUpdateEndAnalysisTool(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(1);
}

// Carries a mode from the visible panel to the analysis, then to the stored setting, and finally
// announces it.
void CMainFrame::SetAnalysisEvaluationMode(int mode)
{
    CQuantitativeAnalysisView* view = ActiveAnalysisView(GetActiveView());
    if (view == nullptr)
        return;
    QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
    CQuantitativeAnalysisPanel* panel = analyses.GetVisiblePanel(*view);
    // Choosing the mode already shown ends here, so nothing is invalidated, stored or announced.
    if (panel == nullptr || analyses.GetPanelEvaluationMode(*panel) == mode)
        return;
    // The panel takes the mode even if its view has no analysis; the setting is then left as it
    // was.
    analyses.SetPanelEvaluationMode(*panel, mode);
    const std::shared_ptr<CQuantitativeAnalysis> analysis = analyses.GetViewAnalysis(*view);
    if (!analysis)
        return;
    // The new mode has to be in place before the analysis is invalidated and its users are told,
    // or they could still read the old one.
    analyses.SetEvaluationMode(*analysis, mode);
    analyses.InvalidateAnalysis(*analysis);
    Settings::SetAnalysesEvaluationMode(mode);
    AnnounceAnalysisSettings(*this, *analysis);
}

void CMainFrame::OnAnalysisEvaluationMode(UINT id)
{
    SetAnalysisEvaluationMode(EvaluationModeOfCommand(id));
}

void CMainFrame::OnUpdateAnalysisEvaluationMode(CCmdUI* cmdUI)
{
    CQuantitativeAnalysisView* view = ActiveAnalysisView(GetActiveView());
    QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
    CQuantitativeAnalysisPanel* panel = view != nullptr ? analyses.GetVisiblePanel(*view) : nullptr;
    // With no visible panel none of the modes is checked; with a panel in mode 2, only the
    // normalized command is.
    const bool shown =
        panel != nullptr && analyses.GetPanelEvaluationMode(*panel) == EvaluationModeOfCommand(cmdUI->m_nID);
    cmdUI->SetCheck(shown ? 1 : 0);
}

void CMainFrame::OnAnalysisShowReference()
{
    CQuantitativeAnalysisView* view = ActiveAnalysisView(GetActiveView());
    QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
    const std::shared_ptr<CQuantitativeAnalysis> analysis = view != nullptr ? analyses.GetViewAnalysis(*view) : nullptr;
    if (!analysis)
        return;
    // Toggles the analysis' own state, not the stored setting. If the analysis shows its reference
    // while the setting is off, both are off afterwards.
    const bool show = !analyses.GetShowReference(*analysis);
    analyses.SetShowReference(*analysis, show);
    analyses.InvalidateAnalysis(*analysis);
    Settings::SetAnalysesShowReference(show);
    AnnounceAnalysisSettings(*this, *analysis);
}

void CMainFrame::OnUpdateAnalysisShowReference(CCmdUI* cmdUI)
{
    CQuantitativeAnalysisView* view = ActiveAnalysisView(GetActiveView());
    QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
    const std::shared_ptr<CQuantitativeAnalysis> analysis = view != nullptr ? analyses.GetViewAnalysis(*view) : nullptr;
    cmdUI->SetCheck(analysis && analyses.GetShowReference(*analysis) ? 1 : 0);
}

void CMainFrame::OnAnalysisSmoothCurve()
{
    CQuantitativeAnalysisView* view = ActiveAnalysisView(GetActiveView());
    // An analysis is required although only the setting changes, so the command has no effect on
    // an empty analysis view.
    if (view == nullptr || !GetQuantitativeAnalysisServices().GetViewAnalysis(*view))
        return;
    // The setting is every analysis' own: all analysis views of the frame show it.
    Settings::SetAnalysesSmoothCurve(!Settings::GetAnalysesSmoothCurve());
    // No notification is sent here; repainting the views of this kind is enough to show the
    // setting.
    RepaintViews(frames::ToKind(frames::ViewType::Analysis));
}

void CMainFrame::OnUpdateAnalysisSmoothCurve(CCmdUI* cmdUI)
{
    CQuantitativeAnalysisView* view = ActiveAnalysisView(GetActiveView());
    // Without an analysis view the item's state is left untouched.
    if (view == nullptr)
        return;
    cmdUI->Enable(TRUE);
    // A view without an analysis shows no check, even while the setting is on.
    cmdUI->SetCheck(GetQuantitativeAnalysisServices().GetViewAnalysis(*view) && Settings::GetAnalysesSmoothCurve() ? 1
                                                                                                                   : 0);
}

void CMainFrame::OnAnalysisSwitchGraphTable()
{
    CQuantitativeAnalysisView* view = ActiveAnalysisView(GetActiveView());
    QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
    CQuantitativeAnalysisPanel* shown = view != nullptr ? analyses.GetVisiblePanel(*view) : nullptr;
    if (shown == nullptr)
        return;
    // Looked up before anything is hidden, so that a view without a second panel keeps the one it
    // shows.
    CQuantitativeAnalysisPanel* other = analyses.GetOtherPanel(*view, *shown);
    if (other == nullptr)
        return;
    // The settings are copied while the other panel is not yet shown by this switch, so it appears
    // with those of the panel it replaces.
    analyses.ShowPanel(*shown, false);
    analyses.CopyDisplaySettings(*other, *shown);
    analyses.ShowPanel(*other, true);
    analyses.RepaintPanel(*other);
}

void CMainFrame::OnAnalysisSettings()
{
    CQuantitativeAnalysisView* view = ActiveAnalysisView(GetActiveView());
    QuantitativeAnalysisServices& analyses = GetQuantitativeAnalysisServices();
    // The dialog is run for the panel now visible; without one the command does nothing.
    if (CQuantitativeAnalysisPanel* panel = view != nullptr ? analyses.GetVisiblePanel(*view) : nullptr)
        analyses.RunSettingsDialog(*panel);
}
