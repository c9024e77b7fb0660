#include "frames/neighbours/ScreenSegments.h"

#include "frames/neighbours/ServiceSlot.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"

utility::intrusive_ptr<odm::SeriesBase_C> ScreenSegmentStandIn::GetCurrentSeries(CSegment&)
{
    return nullptr;
}

utility::intrusive_ptr<odm::Image> ScreenSegmentStandIn::GetImageSetImage(const CImageSet&, std::int32_t)
{
    return nullptr;
}

ImageData::ViewSettings ScreenSegmentStandIn::GetImageSetViewSettings(const CImageSet&, std::int32_t)
{
    return {};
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
