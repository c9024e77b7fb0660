#include "frames/neighbours/ViewBase.h"

#include "app/core/ServiceSlot.h"
#include "objectmodel/SeriesBase_C.h"

odm::SeriesSubset ViewBaseStandIn::BuildKeySelection(int, const utility::intrusive_ptr<odm::SeriesBase_C>&,
                                                     const std::vector<std::int32_t>&)
{
    return {};
}

// The header only forward-declares SeriesBase_C; here the type is complete where the vector of
// counted pointers is made.
std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> ViewBaseStandIn::GetFusionCandidateSeries(
    const utility::intrusive_ptr<odm::SeriesBase_C>&)
{
    return {};
}

odm::SeriesSubset ViewBaseStandIn::Get3DViewBaseSeries(C3DView&)
{
    return {};
}

namespace {

constinit app::ServiceSlot<ViewBaseServices, ViewBaseStandIn> g_viewBaseSlot;

}

void SetViewBaseServices(std::unique_ptr<ViewBaseServices> services)
{
    g_viewBaseSlot.Set(std::move(services));
}

ViewBaseServices& GetViewBaseServices()
{
    return g_viewBaseSlot.Get();
}
