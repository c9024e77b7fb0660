/*
 * Holds the program's one slot for the curved reformation services, which the free functions below
 * fill, read or override.
 */
#include "mpr/neighbours/CurvedReformation.h"

#include "app/core/ServiceSlot.h"
#include "objectmodel/Series.h"

#include <memory>
#include <utility>

namespace mpr {

namespace {

// With constinit there is no dynamic initialisation, so a static initialiser in another file
// cannot reach the slot too early.
constinit app::ServiceSlot<CurvedReformationServices, CurvedReformationStandIn> g_curvedReformationSlot;

}

utility::intrusive_ptr<odm::Series> CurvedReformationStandIn::GetPathSeries(CCurrentCPR&)
{
    return nullptr;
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
