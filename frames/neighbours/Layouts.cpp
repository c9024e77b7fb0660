#include "frames/neighbours/Layouts.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<LayoutServices, LayoutStandIn> g_layoutSlot;

}

void SetLayoutServices(std::unique_ptr<LayoutServices> services)
{
    g_layoutSlot.Set(std::move(services));
}

LayoutServices& GetLayoutServices()
{
    return g_layoutSlot.Get();
}

void LayoutInfoDeleter::operator()(Layouts::LAYOUTINFO* layout) const
{
    if (layout != nullptr)
        GetLayoutServices().DeleteLayoutInfo(layout);
}
