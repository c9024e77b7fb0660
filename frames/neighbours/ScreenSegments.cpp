#include "frames/neighbours/ScreenSegments.h"

#include "frames/neighbours/ServiceSlot.h"
#include "objectmodel/SeriesBase_C.h"

namespace {

class ScreenSegmentStandIn final : public ScreenSegmentServices {
public:
    CSegmentManager* CreateSegmentManager(CGenericFrameWnd&) override { return nullptr; }
    void DeleteSegmentManager(CSegmentManager*) override {}
    CScopeManager* CreateScopeManager(CGenericFrameWnd&) override { return nullptr; }
    void DeleteScopeManager(CScopeManager*) override {}

    bool IsLinkedPair(CSegment&) override { return false; }
    CBaseView* GetViewAtOrAfter(CSegment&) override { return nullptr; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentSeries(CSegment&) override { return nullptr; }
    bool HasSegment(CSegmentManager&, CSegment&) override { return false; }
    void ShowSelectionInSegment(CSegmentManager&, CSegment&, const CImageSelection&) override {}
    void ScrollActiveSegment(CSegmentManager&, int, int, int) override {}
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
