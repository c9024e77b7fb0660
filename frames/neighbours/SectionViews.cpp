#include "frames/neighbours/SectionViews.h"

#include "frames/neighbours/ServiceSlot.h"
#include "studies/CWorkerThread.h"

namespace {

constinit frames::ServiceSlot<SectionViewServices, SectionViewStandIn> g_sectionViewSlot;

}

std::unique_ptr<CWorkerThread> SectionViewStandIn::CreateProjectionJob(CGenericFrameWnd&, const CMIPCreateInfo&, bool)
{
    return nullptr;
}

void SetSectionViewServices(std::unique_ptr<SectionViewServices> services)
{
    g_sectionViewSlot.Set(std::move(services));
}

SectionViewServices& GetSectionViewServices()
{
    return g_sectionViewSlot.Get();
}
