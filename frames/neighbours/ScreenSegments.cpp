#include "frames/neighbours/ScreenSegments.h"

#include "app/core/ServiceSlot.h"
#include "frames/roles/IFrameSegment.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"

utility::intrusive_ptr<odm::SeriesBase_C> ScreenSegmentStandIn::GetCurrentSeries(IFrameSegment&)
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

// Constant-initialised, so the slot is ready even when another file's static initialiser calls the
// setter or getter first.
constinit app::ServiceSlot<ScreenSegmentServices, ScreenSegmentStandIn> g_screenSegmentSlot;

}

void SetScreenSegmentServices(std::unique_ptr<ScreenSegmentServices> services)
{
    g_screenSegmentSlot.Set(std::move(services));
}

ScreenSegmentServices& GetScreenSegmentServices()
{
    return g_screenSegmentSlot.Get();
}
