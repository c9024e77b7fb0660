#pragma once
// What the frames use of the quantitative analyses: the current analysis with its study and the
// view that shows one. The subsystem registers its services at start-up; until then no analysis
// is current and no analysis view can be made.
#include <memory>
#include <string>

class CBaseView;
class CMultipleViewPane;
class CQuantitativeAnalysis;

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
};

// The subsystem's answers before it registers: no analysis, no view.
class QuantitativeAnalysisStandIn : public QuantitativeAnalysisServices {
public:
    std::shared_ptr<CQuantitativeAnalysis> GetCurrentAnalysis() override { return nullptr; }
    std::string GetAnalysisStudyUid(CQuantitativeAnalysis&) override { return {}; }
    CBaseView* CreateAnalysisView(CMultipleViewPane&, CQuantitativeAnalysis&) override { return nullptr; }
};

// Null returns to the stand-in.
void SetQuantitativeAnalysisServices(std::unique_ptr<QuantitativeAnalysisServices> services);
[[nodiscard]] QuantitativeAnalysisServices& GetQuantitativeAnalysisServices();
