#include "frames/neighbours/SectionViews.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<SectionViewServices, SectionViewStandIn> g_sectionViewSlot;

}

void SetSectionViewServices(std::unique_ptr<SectionViewServices> services)
{
    g_sectionViewSlot.Set(std::move(services));
}

SectionViewServices& GetSectionViewServices()
{
    return g_sectionViewSlot.Get();
}
