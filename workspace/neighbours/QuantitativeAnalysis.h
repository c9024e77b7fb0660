#pragma once
// What the segments use of the quantitative analyses: the analyses tab that shows an analysis,
// and the analysis view made in place of a view. The stand-in answers until analysis/ registers
// its services: no tab shows an analysis and no analysis view is made.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "workspace/Forward.h"

#include <memory>

namespace odm {
class QuantitativeAnalysis;
}

namespace workspace {

class QuantitativeAnalysisServices {
public:
    virtual ~QuantitativeAnalysisServices() = default;

    // The analyses tab of the tools panel shows the analysis.
    virtual void ShowAnalysisInTab(const utility::intrusive_ptr<odm::QuantitativeAnalysis>& analysis) = 0;
    // An analysis view of the analysis in the view's pane (grid 1 x 1, cell 0) in place of
    // `view`; null when none is made.
    [[nodiscard]] virtual ISegmentView* OpenAnalysisViewInCell(
        ISegmentView& view, const utility::intrusive_ptr<odm::QuantitativeAnalysis>& analysis) = 0;
};

class QuantitativeAnalysisStandIn : public QuantitativeAnalysisServices {
public:
    void ShowAnalysisInTab(const utility::intrusive_ptr<odm::QuantitativeAnalysis>&) override {}
    ISegmentView* OpenAnalysisViewInCell(ISegmentView&,
                                         const utility::intrusive_ptr<odm::QuantitativeAnalysis>&) override
    {
        return nullptr;
    }
};

// Null returns to the stand-in.
void SetQuantitativeAnalysisServices(std::unique_ptr<QuantitativeAnalysisServices> services);
QuantitativeAnalysisServices& GetQuantitativeAnalysisServices();
// A test's answers while the override lives.
app::ServiceOverride<QuantitativeAnalysisServices> OverrideQuantitativeAnalysisServices(
    QuantitativeAnalysisServices& services);
}
