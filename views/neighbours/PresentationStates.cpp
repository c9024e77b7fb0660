/*
 * Keeps one slot shared by the whole program, through which the views reach the presentation
 * states; the three functions replace, read and temporarily override its content.
 */
#include "views/neighbours/PresentationStates.h"

#include "app/core/ServiceSlot.h"

namespace views {

namespace {

// Constant-initialised, so static initialisers in other files can already use it.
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

}
