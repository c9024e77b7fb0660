#include "frames/neighbours/ViewBase.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

class ViewBaseStandIn final : public ViewBaseServices {
public:
    void RedrawView(CBaseView&) override {}
    CWnd* GetWindowOf(CBaseView&) override { return nullptr; }
    C3DView* As3DView(CBaseView&) override { return nullptr; }
};

constinit frames::ServiceSlot<ViewBaseServices, ViewBaseStandIn> g_viewBaseSlot;

}

void SetViewBaseServices(std::unique_ptr<ViewBaseServices> services)
{
    g_viewBaseSlot.Set(std::move(services));
}

ViewBaseServices& GetViewBaseServices()
{
    return g_viewBaseSlot.Get();
}
