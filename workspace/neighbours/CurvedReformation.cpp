/*
 * Keeps one process-wide slot for the curved-reformation services, which registration, lookup and
 * test overrides all go through.
 */
#include "workspace/neighbours/CurvedReformation.h"

#include "app/core/ServiceSlot.h"
#include "objectmodel/SeriesBase_C.h"

namespace workspace {

namespace {

// constinit makes the slot ready before any dynamic initialiser runs, so start-up code elsewhere
// can already use it.
constinit app::ServiceSlot<CurvedReformationServices, CurvedReformationStandIn> g_curvedReformationSlot;

}

ImageSelection CurvedReformationStandIn::GetCPRSeriesSubset(const ISegmentView&)
{
    return {};
}

void SetCurvedReformationServices(std::unique_ptr<CurvedReformationServices> services)
{
    g_curvedReformationSlot.Set(std::move(services));
}

CurvedReformationServices& GetCurvedReformationServices()
{
    return g_curvedReformationSlot.Get();
}

app::ServiceOverride<CurvedReformationServices> OverrideCurvedReformationServices(CurvedReformationServices& services)
{
    return g_curvedReformationSlot.Override(services);
}

}
