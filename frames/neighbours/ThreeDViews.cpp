#include "frames/neighbours/ThreeDViews.h"

#include "app/core/ServiceSlot.h"
#include "platform/mfc/core/CWnd.h"

namespace {

constinit app::ServiceSlot<ThreeDViewServices, ThreeDViewStandIn> g_threeDViewSlot;

}

void SetThreeDViewServices(std::unique_ptr<ThreeDViewServices> services)
{
    g_threeDViewSlot.Set(std::move(services));
}

ThreeDViewServices& GetThreeDViewServices()
{
    return g_threeDViewSlot.Get();
}

app::ServiceOverride<ThreeDViewServices> OverrideThreeDViewServices(ThreeDViewServices& services)
{
    return g_threeDViewSlot.Override(services);
}

std::unique_ptr<CWnd> ThreeDViewStandIn::CreateRotateCtrl(CWnd&, const RECT&, UINT)
{
    // Without the subsystem there is nothing to draw: the page goes without the control.
    return nullptr;
}
