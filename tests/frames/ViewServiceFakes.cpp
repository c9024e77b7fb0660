/*
 * Fills the slots of the view, working area, segment and measurement services for one test and
 * empties them afterwards; the fakes put there share one static World for their answers and
 * records.
 */
#include "tests/frames/ViewServiceFakes.h"

#include "tests/frames/fakes/FakeScreenSegments.h"

namespace viewfakes {

WPARAM View::GetPendingChangeMask(int which)
{
    TheWorld().maskQueries.push_back(name + " " + std::to_string(which));
    return 0;
}

World& TheWorld()
{
    static World world;
    return world;
}

FakeServices::FakeServices()
{
    // Comes before the services: assigning resets the static World in place, so the segmentManager
    // address taken below stays valid.
    TheWorld() = World{};
    SetViewBaseServices(std::make_unique<FakeViewBase>());
    SetWorkingAreaServices(std::make_unique<FakeWorkingAreas>());
    SetScreenSegmentServices(std::make_unique<framefakes::FakeScreenSegments>(&TheWorld().segmentManager));
    SetMeasurementManagerServices(std::make_unique<FakeMeasurementManager>());
    SetMeasurementObjectServices(std::make_unique<FakeMeasurementObjects>());
}

FakeServices::~FakeServices()
{
    SetViewBaseServices(nullptr);
    SetWorkingAreaServices(nullptr);
    SetScreenSegmentServices(nullptr);
    SetMeasurementManagerServices(nullptr);
    SetMeasurementObjectServices(nullptr);
}

}
