/*
 * Routes fusion-view questions and range changes from window pointers to the services held in one
 * slot. Finding the active fusion view combines two subsystems: the frame services supply the view
 * and the registration services judge it.
 */
#include "ui/neighbours/Registration.h"

#include "app/core/ServiceSlot.h"
#include "ui/neighbours/Frames.h"

namespace ui {

namespace {

constinit app::ServiceSlot<RegistrationServices, RegistrationStandIn> g_registrationSlot;

}

void SetRegistrationServices(std::unique_ptr<RegistrationServices> services)
{
    g_registrationSlot.Set(std::move(services));
}

RegistrationServices& GetRegistrationServices()
{
    return g_registrationSlot.Get();
}

app::ServiceOverride<RegistrationServices> OverrideRegistrationServices(RegistrationServices& services)
{
    return g_registrationSlot.Override(services);
}

}

bool IsFusionView(CWnd* window)
{
    return window != nullptr && ui::GetRegistrationServices().IsFusionView(*window);
}

CWnd* GetActiveFusionView()
{
    CWnd* const view = GetThreadFrameActiveView();
    // Having no active view needs no test of its own, as IsFusionView is false for null.
    return IsFusionView(view) ? view : nullptr;
}

void SetBaseRange(CWnd* view, int low, int high)
{
    // Only null is filtered here; the view's kind and the order of low and high reach the service
    // unchecked.
    if (view != nullptr)
        ui::GetRegistrationServices().SetBaseRange(*view, low, high);
}

void SetFusionRange(CWnd* view, int low, int high)
{
    if (view != nullptr)
        ui::GetRegistrationServices().SetFusionRange(*view, low, high);
}
