#include "measurements/MeasurementNeighbours.h"

#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"

namespace measurements {

utility::intrusive_ptr<odm::SeriesBase_C> SectionStandIn::GetSourceSeries(const ISection&)
{
    return nullptr;
}

utility::intrusive_ptr<odm::Image> SectionStandIn::GetSlice(const ISection&, std::int32_t)
{
    return nullptr;
}

utility::intrusive_ptr<odm::ImageList_C> SectionStandIn::GetSectionImages(const ISection&)
{
    return nullptr;
}

namespace {

// With constinit the slots need no run-time initialisation, so static constructors in other source
// files can already use them.
constinit app::ServiceSlot<SectionServices, SectionStandIn> g_sectionSlot;
constinit app::ServiceSlot<ValueRatioServices, ValueRatioStandIn> g_valueRatioSlot;
constinit app::ServiceSlot<CircleCursorServices, CircleCursorStandIn> g_circleCursorSlot;

} // namespace

// Takes ownership of the services, whereas the override below receives only a reference.
void SetSectionServices(std::unique_ptr<SectionServices> services)
{
    g_sectionSlot.Set(std::move(services));
}

SectionServices& GetSectionServices()
{
    return g_sectionSlot.Get();
}

app::ServiceOverride<SectionServices> OverrideSectionServices(SectionServices& services)
{
    return g_sectionSlot.Override(services);
}

void SetValueRatioServices(std::unique_ptr<ValueRatioServices> services)
{
    g_valueRatioSlot.Set(std::move(services));
}

ValueRatioServices& GetValueRatioServices()
{
    return g_valueRatioSlot.Get();
}

app::ServiceOverride<ValueRatioServices> OverrideValueRatioServices(ValueRatioServices& services)
{
    return g_valueRatioSlot.Override(services);
}

void SetCircleCursorServices(std::unique_ptr<CircleCursorServices> services)
{
    g_circleCursorSlot.Set(std::move(services));
}

CircleCursorServices& GetCircleCursorServices()
{
    return g_circleCursorSlot.Get();
}

app::ServiceOverride<CircleCursorServices> OverrideCircleCursorServices(CircleCursorServices& services)
{
    return g_circleCursorSlot.Override(services);
}

} // namespace measurements
