#include "frames/neighbours/ScreenSegments.h"

#include "frames/neighbours/ServiceSlot.h"

namespace {

class ScreenSegmentStandIn final : public ScreenSegmentServices {
public:
    CSegmentManager* CreateSegmentManager(CGenericFrameWnd&) override { return nullptr; }
    void DeleteSegmentManager(CSegmentManager*) override {}
    CScopeManager* CreateScopeManager(CGenericFrameWnd&) override { return nullptr; }
    void DeleteScopeManager(CScopeManager*) override {}
};

constinit frames::ServiceSlot<ScreenSegmentServices, ScreenSegmentStandIn> g_screenSegmentSlot;

}

void SetScreenSegmentServices(std::unique_ptr<ScreenSegmentServices> services)
{
    g_screenSegmentSlot.Set(std::move(services));
}

ScreenSegmentServices& GetScreenSegmentServices()
{
    return g_screenSegmentSlot.Get();
}
