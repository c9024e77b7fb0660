#include "mpr/SectionsAndProjectionsRegistration.h"

#include "frames/neighbours/SectionViews.h"
#include "measurements/MeasurementNeighbours.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/projection/ProjectionStackTest.h"
#include "mpr/sections/SectionCacheKeys.h"
#include "mpr/views/MeasurementSectionServicesImpl.h"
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
    // The section views answer the frames, the segments and working areas, the views and the
    // measurements.
    SetSectionViewServices(std::make_unique<SectionViewServicesImpl>());
    workspace::SetSectionServices(std::make_unique<WorkspaceSectionServicesImpl>());
    views::SetSectionServices(std::make_unique<ViewSectionServicesImpl>());
    measurements::SetSectionServices(std::make_unique<MeasurementSectionServicesImpl>());
    // The series ask the projection's stack check whether a stack can be projected.
    RegisterProjectionStackTest();
    // The application state's section lines, which the section views register with; a line
    // registry registered already stays.
    RegisterSectionLineTracker();
}
}
