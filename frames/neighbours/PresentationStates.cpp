#include "frames/neighbours/PresentationStates.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

constinit frames::ServiceSlot<PresentationStateServices, PresentationStateStandIn> g_presentationStateSlot;

}

void SetPresentationStateServices(std::unique_ptr<PresentationStateServices> services)
{
    g_presentationStateSlot.Set(std::move(services));
}

PresentationStateServices& GetPresentationStateServices()
{
    return g_presentationStateSlot.Get();
}
