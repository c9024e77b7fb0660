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

frames::ServiceSlot<ScreenSegmentServices, ScreenSegmentStandIn>& ScreenSegmentSlot()
{
    static frames::ServiceSlot<ScreenSegmentServices, ScreenSegmentStandIn> slot;
    return slot;
}

}

void SetScreenSegmentServices(std::unique_ptr<ScreenSegmentServices> services)
{
    ScreenSegmentSlot().Set(std::move(services));
}

ScreenSegmentServices& GetScreenSegmentServices()
{
    return ScreenSegmentSlot().Get();
}
