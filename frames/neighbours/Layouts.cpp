/*
 * Keeps one process-wide slot through which registration, lookup, test overrides and record
 * deletion all reach the layout services.
 */
#include "frames/neighbours/Layouts.h"

#include "app/core/ServiceSlot.h"

namespace {

constinit app::ServiceSlot<LayoutServices, LayoutStandIn> g_layoutSlot;

}

void SetLayoutServices(std::unique_ptr<LayoutServices> services)
{
    g_layoutSlot.Set(std::move(services));
}

LayoutServices& GetLayoutServices()
{
    return g_layoutSlot.Get();
}

app::ServiceOverride<LayoutServices> OverrideLayoutServices(LayoutServices& services)
{
    return g_layoutSlot.Override(services);
}

void LayoutInfoDeleter::operator()(Layouts::LAYOUTINFO* layout) const
{
    // The record goes to whichever services are current now, so free it before its maker is
    // replaced.
    if (layout != nullptr)
        GetLayoutServices().DeleteLayoutInfo(layout);
}
