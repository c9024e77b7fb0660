/*
 * Keeps one shared slot for the curved reformation services, so callers get a reference whether or
 * not real services have been registered.
 */
#include "frames/neighbours/CurvedReformation.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<CurvedReformationServices, CurvedReformationStandIn> g_curvedReformationSlot;

}

void SetCurvedReformationServices(std::unique_ptr<CurvedReformationServices> services)
{
    g_curvedReformationSlot.Set(std::move(services));
}

CurvedReformationServices& GetCurvedReformationServices()
{
    return g_curvedReformationSlot.Get();
}
