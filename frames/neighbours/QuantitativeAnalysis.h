#pragma once
// What the frames use of the quantitative analyses: the current analysis with its study and the
// view that shows one. Until analysis/ registers the subsystem's services at start-up, no analysis
// is current and no analysis view can be made.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/base/Types.h"

#include <memory>
#include <string>
#include <vector>

class IFrameView;
class CImageSelection;
class CQuantitativeAnalysis;
class CQuantitativeAnalysisPanel;
class CQuantitativeAnalysisView;
class CToolsAnalysesTab;
class CWnd;
class IFramePane;

namespace odm {
class IStudy;
class QuantitativeAnalysis;
class SeriesBase_C;
}

// What the user chose in the new-analysis dialog: the analysis' name and the series it spans.
struct NewAnalysisChoice {
    std::wstring name;
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> seriesSet;
};

class QuantitativeAnalysisServices {
public:
    virtual ~QuantitativeAnalysisServices() = default;

    // The current analysis (read under the analyses lock), or null.
    virtual std::shared_ptr<CQuantitativeAnalysis> GetCurrentAnalysis() = 0;
    // The instance UID of the analysis's study.
    virtual std::string GetAnalysisStudyUid(CQuantitativeAnalysis& analysis) = 0;
    // A view of the analysis whose window is a visible child of the pane (control 99), not yet in
    // a cell; null when it cannot be made.
    [[nodiscard]] virtual IFrameView* CreateAnalysisView(IFramePane& pane, CQuantitativeAnalysis& analysis) = 0;
    // --- The main frame's reaction to changed open studies
    // The tools panel's sub-dialog as the analyses page, or null when it is none.
    virtual CToolsAnalysesTab* AsAnalysesTab(CWnd& subDialog) = 0;
    virtual void SelectAnalysis(CToolsAnalysesTab& tab, odm::QuantitativeAnalysis& analysis) = 0;
    // The page shows what the selection of an analysis changed.
    virtual void RefreshAfterSelection(CToolsAnalysesTab& tab) = 0;
    // Computes the analysis's curves: the images they were computed over, or null.
    virtual std::shared_ptr<CImageSelection> ComputeCurves(odm::QuantitativeAnalysis& analysis) = 0;
    // The series the analysis refers to, else the series of its first region that has images;
    // null when there is neither.
    virtual std::shared_ptr<CImageSelection> GetReferencedImages(odm::QuantitativeAnalysis& analysis) = 0;
    // --- Quantitative analysis commands of the main frame
    // Runs the modal new-analysis dialog over the series and the view's selection; true on OK
    // with `choice` filled.
    [[nodiscard]] virtual bool RunNewAnalysisDialog(CWnd* parent,
                                                    const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                                    const odm::SeriesSubset& selection, NewAnalysisChoice& choice) = 0;
    // A new analysis without data set of the study, named and over the series set as chosen,
    // with the selection; null when none can be made.
    virtual std::shared_ptr<CQuantitativeAnalysis> CreateAnalysis(odm::IStudy& study, const NewAnalysisChoice& choice,
                                                                  const odm::SeriesSubset& selection) = 0;
    // Appends the analysis to the study's analyses (under the analyses lock).
    virtual void AddAnalysis(odm::IStudy& study, const std::shared_ptr<CQuantitativeAnalysis>& analysis) = 0;
    // Makes the analysis current (null clears it); setting notifies.
    virtual void SetCurrentAnalysis(const std::shared_ptr<CQuantitativeAnalysis>& analysis) = 0;
    // The page selects the analysis that fits the open studies and its sub-dialog comes up.
    virtual void ActivateForStudies(CToolsAnalysesTab& tab) = 0;
    // The page's command handler: its tool buttons, the two display commands and its menu.
    virtual void OnToolCommand(CToolsAnalysesTab& tab, UINT commandId) = 0;
    // The application's analysis-region editor ends its edit and restores the view's tool.
    virtual void EndRoiEdit() = 0;
    // The view as an analysis view, or null.
    virtual CQuantitativeAnalysisView* AsAnalysisView(IFrameView& view) = 0;
    // The analysis the view shows, or null.
    virtual std::shared_ptr<CQuantitativeAnalysis> GetViewAnalysis(CQuantitativeAnalysisView& view) = 0;
    // The visible one of the view's graph and table, or null; and the one that is not `panel`.
    virtual CQuantitativeAnalysisPanel* GetVisiblePanel(CQuantitativeAnalysisView& view) = 0;
    virtual CQuantitativeAnalysisPanel* GetOtherPanel(CQuantitativeAnalysisView& view,
                                                      CQuantitativeAnalysisPanel& panel) = 0;
    // The evaluation mode of a panel's display settings and of an analysis: 0 absolute,
    // 1 differential, 2 normalized.
    virtual int GetPanelEvaluationMode(CQuantitativeAnalysisPanel& panel) = 0;
    virtual void SetPanelEvaluationMode(CQuantitativeAnalysisPanel& panel, int mode) = 0;
    virtual void SetEvaluationMode(CQuantitativeAnalysis& analysis, int mode) = 0;
    virtual bool GetShowReference(CQuantitativeAnalysis& analysis) = 0;
    virtual void SetShowReference(CQuantitativeAnalysis& analysis, bool show) = 0;
    // Marks the analysis' computed curves out of date.
    virtual void InvalidateAnalysis(CQuantitativeAnalysis& analysis) = 0;
    virtual void ShowPanel(CQuantitativeAnalysisPanel& panel, bool show) = 0;
    // `target` takes the display settings of `source`.
    virtual void CopyDisplaySettings(CQuantitativeAnalysisPanel& target, CQuantitativeAnalysisPanel& source) = 0;
    virtual void RepaintPanel(CQuantitativeAnalysisPanel& panel) = 0;
    // The panel runs its modal settings dialog.
    virtual void RunSettingsDialog(CQuantitativeAnalysisPanel& panel) = 0;
};

// The subsystem's answers before it registers: no analysis, no view.
class QuantitativeAnalysisStandIn : public QuantitativeAnalysisServices {
public:
    std::shared_ptr<CQuantitativeAnalysis> GetCurrentAnalysis() override { return nullptr; }
    std::string GetAnalysisStudyUid(CQuantitativeAnalysis&) override { return {}; }
    IFrameView* CreateAnalysisView(IFramePane&, CQuantitativeAnalysis&) override { return nullptr; }
    // The main frame's reaction to changed open studies: no page, no curves.
    CToolsAnalysesTab* AsAnalysesTab(CWnd&) override { return nullptr; }
    void SelectAnalysis(CToolsAnalysesTab&, odm::QuantitativeAnalysis&) override {}
    void RefreshAfterSelection(CToolsAnalysesTab&) override {}
    std::shared_ptr<CImageSelection> ComputeCurves(odm::QuantitativeAnalysis&) override { return nullptr; }
    std::shared_ptr<CImageSelection> GetReferencedImages(odm::QuantitativeAnalysis&) override { return nullptr; }
    // Quantitative analysis commands of the main frame: no dialog, no analysis, no panel.
    bool RunNewAnalysisDialog(CWnd*, const utility::intrusive_ptr<odm::SeriesBase_C>&, const odm::SeriesSubset&,
                              NewAnalysisChoice&) override
    {
        return false;
    }
    std::shared_ptr<CQuantitativeAnalysis> CreateAnalysis(odm::IStudy&, const NewAnalysisChoice&,
                                                          const odm::SeriesSubset&) override
    {
        return nullptr;
    }
    void AddAnalysis(odm::IStudy&, const std::shared_ptr<CQuantitativeAnalysis>&) override {}
    void SetCurrentAnalysis(const std::shared_ptr<CQuantitativeAnalysis>&) override {}
    void ActivateForStudies(CToolsAnalysesTab&) override {}
    void OnToolCommand(CToolsAnalysesTab&, UINT) override {}
    void EndRoiEdit() override {}
    CQuantitativeAnalysisView* AsAnalysisView(IFrameView&) override { return nullptr; }
    std::shared_ptr<CQuantitativeAnalysis> GetViewAnalysis(CQuantitativeAnalysisView&) override { return nullptr; }
    CQuantitativeAnalysisPanel* GetVisiblePanel(CQuantitativeAnalysisView&) override { return nullptr; }
    CQuantitativeAnalysisPanel* GetOtherPanel(CQuantitativeAnalysisView&, CQuantitativeAnalysisPanel&) override
    {
        return nullptr;
    }
    int GetPanelEvaluationMode(CQuantitativeAnalysisPanel&) override { return 0; }
    void SetPanelEvaluationMode(CQuantitativeAnalysisPanel&, int) override {}
    void SetEvaluationMode(CQuantitativeAnalysis&, int) override {}
    bool GetShowReference(CQuantitativeAnalysis&) override { return false; }
    void SetShowReference(CQuantitativeAnalysis&, bool) override {}
    void InvalidateAnalysis(CQuantitativeAnalysis&) override {}
    void ShowPanel(CQuantitativeAnalysisPanel&, bool) override {}
    void CopyDisplaySettings(CQuantitativeAnalysisPanel&, CQuantitativeAnalysisPanel&) override {}
    void RepaintPanel(CQuantitativeAnalysisPanel&) override {}
    void RunSettingsDialog(CQuantitativeAnalysisPanel&) override {}
};

// Null returns to the stand-in.
void SetQuantitativeAnalysisServices(std::unique_ptr<QuantitativeAnalysisServices> services);
QuantitativeAnalysisServices& GetQuantitativeAnalysisServices();
// A test's answers while the override lives.
app::ServiceOverride<QuantitativeAnalysisServices> OverrideQuantitativeAnalysisServices(
    QuantitativeAnalysisServices& services);
