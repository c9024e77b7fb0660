#include "frames/neighbours/ViewBase.h"

#include "frames/neighbours/ServiceSlot.h"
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
