#include "frames/neighbours/ViewBase.h"

#include "frames/neighbours/ServiceSlot.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"

utility::intrusive_ptr<odm::SeriesBase_C> ViewBaseStandIn::GetFusedSeries(CBaseView&, int)
{
    return nullptr;
}

utility::intrusive_ptr<odm::SeriesBase_C> ViewBaseStandIn::GetCurrentSeries(CBaseView&)
{
    return nullptr;
}

utility::intrusive_ptr<Study_C> ViewBaseStandIn::GetAnalysisViewStudy(CBaseView&)
{
    return nullptr;
}

utility::intrusive_ptr<Study_C> ViewBaseStandIn::GetWaveformViewStudy(CBaseView&)
{
    return nullptr;
}

odm::SeriesSubset ViewBaseStandIn::GetViewImageSelection(CBaseView&, bool)
{
    return {};
}

odm::SeriesSubset ViewBaseStandIn::BuildKeySelection(int, const utility::intrusive_ptr<odm::SeriesBase_C>&,
                                                     const std::vector<std::int32_t>&)
{
    return {};
}

odm::SeriesSubset ViewBaseStandIn::Get3DViewBaseSeries(C3DView&)
{
    return {};
}

std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> ViewBaseStandIn::GetFusionCandidateSeries(
    const utility::intrusive_ptr<odm::SeriesBase_C>&)
{
    return {};
}

namespace {

constinit frames::ServiceSlot<ViewBaseServices, ViewBaseStandIn> g_viewBaseSlot;

}

void SetViewBaseServices(std::unique_ptr<ViewBaseServices> services)
{
    g_viewBaseSlot.Set(std::move(services));
}

ViewBaseServices& GetViewBaseServices()
{
    return g_viewBaseSlot.Get();
}

// Image processing.
utility::intrusive_ptr<odm::Image> ViewBaseStandIn::GetCprReferenceImage(CBaseView&)
{
    return nullptr;
}
