#include "tests/frames/ViewServiceFakes.h"

#include "tests/frames/fakes/FakeScreenSegments.h"

namespace viewfakes {

World& TheWorld()
{
    static World world;
    return world;
}

FakeServices::FakeServices()
{
    TheWorld() = World{};
    SetViewBaseServices(std::make_unique<FakeViewBase>());
    SetImageViewServices(std::make_unique<FakeImageViews>());
    SetWorkingAreaServices(std::make_unique<FakeWorkingAreas>());
    SetScreenSegmentServices(std::make_unique<framefakes::FakeScreenSegments>(&TheWorld().segmentManager));
    SetMeasurementManagerServices(std::make_unique<FakeMeasurementManager>());
    SetMeasurementObjectServices(std::make_unique<FakeMeasurementObjects>());
}

FakeServices::~FakeServices()
{
    SetViewBaseServices(nullptr);
    SetImageViewServices(nullptr);
    SetWorkingAreaServices(nullptr);
    SetScreenSegmentServices(nullptr);
    SetMeasurementManagerServices(nullptr);
    SetMeasurementObjectServices(nullptr);
}

}
