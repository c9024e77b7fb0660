/*
 * Routes registration, lookup and test overrides of the section services through one process-wide
 * slot.
 */
#include "workspace/neighbours/Sections.h"

#include "app/core/ServiceSlot.h"

namespace workspace {

namespace {

// Constant-initialised, so it exists before other files' dynamic initialisers could call the
// functions below.
constinit app::ServiceSlot<SectionServices, SectionStandIn> g_sectionSlot;

}

void SetSectionServices(std::unique_ptr<SectionServices> services)
{
    g_sectionSlot.Set(std::move(services));
}

SectionServices& GetSectionServices()
{
    return g_sectionSlot.Get();
}

app::ServiceOverride<SectionServices> OverrideSectionServices(SectionServices& services)
{
    return g_sectionSlot.Override(services);
}

}
