#include "frames/neighbours/ViewBase.h"

#include "frames/neighbours/ServiceSlot.h"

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
