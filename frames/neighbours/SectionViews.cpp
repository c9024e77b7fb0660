#include "frames/neighbours/SectionViews.h"

#include "app/core/ServiceSlot.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/CWorkerThread.h"
#include "studies/StudyContainers.h"

// Defined here because `region` counts references to a type the header only declares. Copies share
// that region object rather than duplicate it.
StoredProjectionParameters::StoredProjectionParameters() = default;
StoredProjectionParameters::~StoredProjectionParameters() = default;
StoredProjectionParameters::StoredProjectionParameters(const StoredProjectionParameters&) = default;
StoredProjectionParameters& StoredProjectionParameters::operator=(const StoredProjectionParameters&) = default;

odm::SeriesSubset SectionViewStandIn::GetSectionSource(CSectionView&)
{
    return {};
}

utility::intrusive_ptr<odm::Image> SectionViewStandIn::GetSectionSourceImage(CSectionView&)
{
    return nullptr;
}

odm::SeriesSubset SectionViewStandIn::GetReprojectionSource(CReprojectionView&)
{
    return {};
}

// The defaults read as mode 0 (maximum) with no region, so the result alone doesn't show that
// nothing was read.
StoredProjectionParameters SectionViewStandIn::GetStoredProjectionParameters(odm::Image&)
{
    return {};
}

utility::intrusive_ptr<odm::SeriesBase_C> SectionViewStandIn::GetProjectionJobSeries(CWorkerThread&)
{
    return nullptr;
}

namespace {

constinit app::ServiceSlot<SectionViewServices, SectionViewStandIn> g_sectionViewSlot;

}

std::unique_ptr<CWorkerThread> SectionViewStandIn::CreateProjectionJob(CGenericFrameWnd&, const CMIPCreateInfo&, bool)
{
    return nullptr;
}

void SetSectionViewServices(std::unique_ptr<SectionViewServices> services)
{
    g_sectionViewSlot.Set(std::move(services));
}

SectionViewServices& GetSectionViewServices()
{
    return g_sectionViewSlot.Get();
}

// Borrows `services` by reference; the caller keeps ownership and must hold on to the returned
// object for the override to last.
app::ServiceOverride<SectionViewServices> OverrideSectionViewServices(SectionViewServices& services)
{
    return g_sectionViewSlot.Override(services);
}

// Image processing.
utility::intrusive_ptr<odm::Image> SectionViewStandIn::GetFirstSlice(CSectionView&)
{
    return nullptr;
}
