/*
 * Routes the views' calls on quantitative analyses through a single file-local slot, which
 * registration, lookup and test overrides all share.
 */
#include "views/neighbours/QuantitativeAnalysis.h"

#include "app/core/ServiceSlot.h"

namespace views {

namespace {

// With constinit, an initialiser that had to run at start-up would not compile, so registration
// cannot come before the slot exists.
constinit app::ServiceSlot<QuantitativeAnalysisServices, QuantitativeAnalysisStandIn> g_quantitativeAnalysisSlot;

}

void SetQuantitativeAnalysisServices(std::unique_ptr<QuantitativeAnalysisServices> services)
{
    g_quantitativeAnalysisSlot.Set(std::move(services));
}

QuantitativeAnalysisServices& GetQuantitativeAnalysisServices()
{
    return g_quantitativeAnalysisSlot.Get();
}

app::ServiceOverride<QuantitativeAnalysisServices> OverrideQuantitativeAnalysisServices(
    QuantitativeAnalysisServices& services)
{
    return g_quantitativeAnalysisSlot.Override(services);
}

}
