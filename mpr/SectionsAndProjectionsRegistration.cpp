#include "mpr/SectionsAndProjectionsRegistration.h"

#include "mpr/sections/SectionCacheKeys.h"

namespace mpr {

void RegisterSectionsAndProjections()
{
    RegisterSectionCacheMaker();
}
}
