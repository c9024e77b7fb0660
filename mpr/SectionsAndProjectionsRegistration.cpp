#include "mpr/SectionsAndProjectionsRegistration.h"

#include "frames/neighbours/SectionViews.h"
#include "mpr/sections/SectionCacheKeys.h"
#include "mpr/sections/SectionLineRegistry.h"
#include "mpr/views/SectionViewServicesImpl.h"
#include "mpr/views/ViewSectionServicesImpl.h"
#include "mpr/views/WorkspaceSectionServicesImpl.h"
#include "views/neighbours/Sections.h"
#include "workspace/neighbours/Sections.h"

#include <memory>

namespace mpr {

void RegisterSectionsAndProjections()
{
    RegisterSectionCacheMaker();
    // The section views answer the frames, the segments and working areas, and the views.
    SetSectionViewServices(std::make_unique<SectionViewServicesImpl>());
    workspace::SetSectionServices(std::make_unique<WorkspaceSectionServicesImpl>());
    views::SetSectionServices(std::make_unique<ViewSectionServicesImpl>());
    // Until the section-line tracker comes, the views keep their lines nowhere.
    SetSectionLineRegistry(std::make_unique<SectionLineRegistryDefault>());
}
}
