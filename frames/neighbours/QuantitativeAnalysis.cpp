/*
 * Stores the registered analysis services in one file-local slot and hands them out by reference.
 */
#include "frames/neighbours/QuantitativeAnalysis.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<QuantitativeAnalysisServices, QuantitativeAnalysisStandIn> g_quantitativeAnalysisSlot;

}

void SetQuantitativeAnalysisServices(std::unique_ptr<QuantitativeAnalysisServices> services)
{
    g_quantitativeAnalysisSlot.Set(std::move(services));
}

QuantitativeAnalysisServices& GetQuantitativeAnalysisServices()
{
    return g_quantitativeAnalysisSlot.Get();
}
