#include "frames/neighbours/ScreenSegments.h"

#include "frames/neighbours/ServiceSlot.h"
#include "objectmodel/SeriesBase_C.h"

utility::intrusive_ptr<odm::SeriesBase_C> ScreenSegmentStandIn::GetCurrentSeries(CSegment&)
{
    return nullptr;
}

namespace {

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
