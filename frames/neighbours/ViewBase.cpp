#include "frames/neighbours/ViewBase.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

class ViewBaseStandIn final : public ViewBaseServices {
public:
    void RedrawView(CBaseView&) override {}
    CWnd* GetWindowOf(CBaseView&) override { return nullptr; }
    C3DView* As3DView(CBaseView&) override { return nullptr; }

    void OnModalStateBegins(CBaseView&) override {}
    void InstallViewMouseHooks(bool) override {}
};

frames::ServiceSlot<ViewBaseServices, ViewBaseStandIn>& ViewBaseSlot()
{
    static frames::ServiceSlot<ViewBaseServices, ViewBaseStandIn> slot;
    return slot;
}

}

void SetViewBaseServices(std::unique_ptr<ViewBaseServices> services)
{
    ViewBaseSlot().Set(std::move(services));
}

ViewBaseServices& GetViewBaseServices()
{
    return ViewBaseSlot().Get();
}
