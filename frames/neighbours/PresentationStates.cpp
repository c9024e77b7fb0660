/*
 * Keeps the slot of presentation state services that registration, lookup and override share, and
 * gives virtual slices their default placeholder answer.
 */
#include "frames/neighbours/PresentationStates.h"

#include "app/core/ServiceSlot.h"
#include "objectmodel/VirtualImage_C.h"

namespace {

constinit app::ServiceSlot<PresentationStateServices, PresentationStateStandIn> g_presentationStateSlot;

}

void SetPresentationStateServices(std::unique_ptr<PresentationStateServices> services)
{
    g_presentationStateSlot.Set(std::move(services));
}

PresentationStateServices& GetPresentationStateServices()
{
    return g_presentationStateSlot.Get();
}

app::ServiceOverride<PresentationStateServices> OverridePresentationStateServices(PresentationStateServices& services)
{
    return g_presentationStateSlot.Override(services);
}

// A slice that stands for an image already read has no placeholder.
utility::intrusive_ptr<odm::VirtualImage_C> VirtualSlice::GetVirtualImage() const
{
    // A subclass for an image still to be loaded must override this, or callers see no
    // placeholder.
    return nullptr;
}
