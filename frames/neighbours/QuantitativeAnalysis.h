#pragma once
// What the frames use of the quantitative analyses: the current analysis with its study and the
// view that shows one. The subsystem registers its services at start-up; until then no analysis
// is current and no analysis view can be made.
#include <memory>
#include <string>

class CBaseView;
class CImageSelection;
class CMultipleViewPane;
class CQuantitativeAnalysis;
class CToolsAnalysesTab;
class CWnd;

namespace odm {
class QuantitativeAnalysis;
}

class QuantitativeAnalysisServices {
public:
    virtual ~QuantitativeAnalysisServices() = default;

    // The current analysis (read under the analyses lock), or null.
    [[nodiscard]] virtual std::shared_ptr<CQuantitativeAnalysis> GetCurrentAnalysis() = 0;
    // The instance UID of the analysis's study.
    [[nodiscard]] virtual std::string GetAnalysisStudyUid(CQuantitativeAnalysis& analysis) = 0;
    // A view of the analysis whose window is a visible child of the pane (control 99), not yet in
    // a cell; null when it cannot be made.
    [[nodiscard]] virtual CBaseView* CreateAnalysisView(CMultipleViewPane& pane, CQuantitativeAnalysis& analysis) = 0;
    // --- The main frame's reaction to changed open studies
    // The tools panel's sub-dialog as the analyses page, or null when it is none.
    [[nodiscard]] virtual CToolsAnalysesTab* AsAnalysesTab(CWnd& subDialog) = 0;
    virtual void SelectAnalysis(CToolsAnalysesTab& tab, odm::QuantitativeAnalysis& analysis) = 0;
    // The page shows what the selection of an analysis changed.
    virtual void RefreshAfterSelection(CToolsAnalysesTab& tab) = 0;
    // Computes the analysis's curves: the images they were computed over, or null.
    [[nodiscard]] virtual std::shared_ptr<CImageSelection> ComputeCurves(odm::QuantitativeAnalysis& analysis) = 0;
    // The series the analysis refers to, else the series of its first region that has images;
    // null when there is neither.
    [[nodiscard]] virtual std::shared_ptr<CImageSelection> GetReferencedImages(odm::QuantitativeAnalysis& analysis) = 0;
};

// The subsystem's answers before it registers: no analysis, no view.
class QuantitativeAnalysisStandIn : public QuantitativeAnalysisServices {
public:
    std::shared_ptr<CQuantitativeAnalysis> GetCurrentAnalysis() override { return nullptr; }
    std::string GetAnalysisStudyUid(CQuantitativeAnalysis&) override { return {}; }
    CBaseView* CreateAnalysisView(CMultipleViewPane&, CQuantitativeAnalysis&) override { return nullptr; }
    // The main frame's reaction to changed open studies: no page, no curves.
    CToolsAnalysesTab* AsAnalysesTab(CWnd&) override { return nullptr; }
    void SelectAnalysis(CToolsAnalysesTab&, odm::QuantitativeAnalysis&) override {}
    void RefreshAfterSelection(CToolsAnalysesTab&) override {}
    std::shared_ptr<CImageSelection> ComputeCurves(odm::QuantitativeAnalysis&) override { return nullptr; }
    std::shared_ptr<CImageSelection> GetReferencedImages(odm::QuantitativeAnalysis&) override { return nullptr; }
};

// Null returns to the stand-in.
void SetQuantitativeAnalysisServices(std::unique_ptr<QuantitativeAnalysisServices> services);
[[nodiscard]] QuantitativeAnalysisServices& GetQuantitativeAnalysisServices();
