// The segments' value ratio on an interface thread of its own: the workspace row answers that
// thread's object, which is not the main thread's, and the object is open while a region holds
// a measurement on a view and closed once both are empty. A view that stops showing the
// measurements lets go of the regions on it.
#include "measurements/manager/MeasurementWorkspaceServices.h"
#include "tests/measurements/manager/wiring/ManagerWiringScene.h"
#include "tests/measurements/valueratioanswers/ValueRatioScene.h"
#include "workspace/neighbours/Measurements.h"

#include <gtest/gtest.h>

#include <thread>

namespace valueratioanswerstest {
namespace {

TEST(ValueRatioAnswersThread, TheWorkspaceRowAnswersTheCallingThreadsObjectWhichFollowsItsRegions)
{
    const managertest::RegisteredMeasurements registered;
    const IValueRatio* mainRatio = &workspace::GetMeasurementServices().GetThreadValueRatio();
    EXPECT_EQ(mainRatio, static_cast<const IValueRatio*>(&measurements::GetThreadValueRatio()));

    const IValueRatio* threadRatio = nullptr;
    bool sameObject = false;
    bool closedAtFirst = false;
    bool closedWithA = true;
    bool closedWithBoth = true;
    bool closedAfterStop = false;
    std::thread interfaceThread([&] {
        wiringtest::PlainView view;
        const MeasurementPtr a(new measurementtest::TestMeasurementKind(frames::ELLIPSE));
        const MeasurementPtr b(new measurementtest::TestMeasurementKind(frames::RECTANGLE));
        IValueRatio& ratio = workspace::GetMeasurementServices().GetThreadValueRatio();
        threadRatio = &ratio;
        CMeasurementValueRatio& object = measurements::GetThreadValueRatio();
        sameObject = &ratio == static_cast<IValueRatio*>(&object);
        closedAtFirst = ratio.IsClosed();
        object.Restart();
        object.AddRegion(Region(a, &view));
        closedWithA = ratio.IsClosed();
        object.AddRegion(Region(b, &view));
        closedWithBoth = ratio.IsClosed();
        object.Stop();
        closedAfterStop = ratio.IsClosed();
    });
    interfaceThread.join();

    EXPECT_TRUE(sameObject);
    EXPECT_NE(threadRatio, mainRatio);
    EXPECT_TRUE(closedAtFirst);
    EXPECT_FALSE(closedWithA);
    EXPECT_FALSE(closedWithBoth);
    EXPECT_TRUE(closedAfterStop);
}

using ValueRatioAnswersViews = ValueRatioScene;

TEST_F(ValueRatioAnswersViews, AViewThatStopsShowingTheMeasurementsReleasesItsRegions)
{
    const MeasurementPtr a = AddEllipse({200, 200}, {260, 240});
    const MeasurementPtr b = AddEllipse({300, 300}, {340, 340});
    ASSERT_TRUE(manager->StartValueRatio(ratioView, nullptr));
    Ratio().AddRegion(Region(a, ratioView));
    Ratio().AddRegion(Region(b, otherView.get()));
    ASSERT_TRUE(Ratio().GetRegionB().IsComplete());
    IValueRatio& segmentsRatio = workspace::GetMeasurementServices().GetThreadValueRatio();
    ASSERT_FALSE(segmentsRatio.IsClosed());

    // B's view goes: A stays.
    workspace::GetMeasurementServices().ShowValueRatioOnView(*otherView);
    EXPECT_FALSE(Ratio().GetRegionB().measurement);
    EXPECT_EQ(Ratio().GetRegionA().measurement.get(), a.get());
    EXPECT_FALSE(segmentsRatio.IsClosed());
    // A's view afterwards: nothing is left.
    workspace::GetMeasurementServices().ShowValueRatioOnView(*ratioView);
    EXPECT_FALSE(Ratio().GetRegionA().measurement);
    EXPECT_TRUE(segmentsRatio.IsClosed());
}

TEST_F(ValueRatioAnswersViews, ARegionMeasurementShownOnAnotherViewMovesItsRegion)
{
    const MeasurementPtr a = AddEllipse({200, 200}, {260, 240});
    const MeasurementPtr b = AddEllipse({300, 300}, {340, 340});
    ASSERT_NO_FATAL_FAILURE(PickRegions({a, b}));
    manager->RebindValueRatioRegion(*b, otherView.get());
    EXPECT_EQ(Ratio().GetRegionB().view, static_cast<CBaseView*>(otherView.get()));
    EXPECT_EQ(Ratio().GetRegionA().view, static_cast<CBaseView*>(ratioView));
    // Shown on no view, the region goes; then A's too, and the ratio stops.
    manager->RebindValueRatioRegion(*b, nullptr);
    EXPECT_FALSE(Ratio().GetRegionB().measurement);
    manager->RebindValueRatioRegion(*a, nullptr);
    EXPECT_FALSE(Ratio().GetRegionA().measurement);
    EXPECT_FALSE(Ratio().IsCollecting());
}

}
}
