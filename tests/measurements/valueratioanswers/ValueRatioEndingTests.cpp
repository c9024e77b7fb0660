// How a complete value ratio over two stored rectangles on image views of pydicom's CT_small ends
// through the program's own paths, with the measurements' services registered as the program
// registers them: the user deletes a region's rectangle (the manager's delete, the frames' row),
// or closes the views the regions are on (the pane clearing its cell, the pane going with its
// views, the view emptied). The window factory records the window the ratio opened and its close.
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/ThreadValueRatio.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/measurements/valueratio/ValueRatioScene.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace valueratioendingtest {
namespace {

using valueratiotest::ImagePtr;
using valueratiotest::RegionPtr;

class ValueRatioEnding : public valueratiotest::ValueRatioScene {
protected:
    void SetUp() override
    {
        ct = ImportFile("CT_small.dcm");
        ASSERT_TRUE(ct);
        registered = std::make_unique<managertest::RegisteredMeasurements>();
        manager = registered->manager;
        ASSERT_NE(manager, nullptr);
        // The thread's value ratio outlives the tests: none of another test's regions or
        // windows may count here.
        measurements::GetThreadValueRatio().Stop();
        ForgetWindows();
    }
    void TearDown() override
    {
        // It lets go of the views before they go, and of the factory before the override ends.
        if (CMeasurementValueRatio* ratio = measurements::FindThreadValueRatio())
            ratio->Stop();
        if (manager != nullptr)
            manager->SetMeasurementType(frames::NONE);
        manager = nullptr;
        registered.reset();
    }

    static CMeasurementValueRatio& Ratio() { return measurements::GetThreadValueRatio(); }

    void ForgetWindows()
    {
        windows.opened.clear();
        windows.closed.clear();
        windows.updated.clear();
    }

    // Two image views of CT_small, each in a pane of its own, with a stored rectangle on each.
    void ShowTwoViews()
    {
        first = Show(ct, 0);
        second = Show(ct, kCellSize);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        a = MakeRegion(first, {0.2, 0.2}, {0.5, 0.6});
        b = MakeRegion(second, {0.4, 0.3}, {0.8, 0.7});
        manager->AddMeasurement(a);
        manager->AddMeasurement(b);
    }

    // The command begins the ratio with A as its seed on the first view; B is picked on the
    // second view through the store's row, as the mouse's release picks it. The ratio is then
    // complete and has opened its one window.
    void PickAThenB()
    {
        ASSERT_TRUE(GetMeasurementManagerServices().BeginValueRatio(*manager, *first, a.get()));
        ASSERT_EQ(Ratio().GetRegionA().measurement, a);
        measurements::GetValueRatioServices().AddRegion(*b, second);
        ASSERT_EQ(Ratio().GetRegionB().measurement, b);
        ASSERT_EQ(Ratio().GetRegionB().view, second);
        ASSERT_FALSE(Ratio().IsCollecting());
        ASSERT_EQ(windows.opened.size(), 1u);
        ASSERT_NE(Ratio().GetWindow(), nullptr);
        ASSERT_EQ(Ratio().GetWindow(), windows.windows.back().get());
        ASSERT_TRUE(windows.closed.empty());
    }

    // Stopped: both regions empty, the one window closed once.
    void ExpectStopped(CWnd* window)
    {
        EXPECT_FALSE(Ratio().GetRegionA().measurement);
        EXPECT_FALSE(Ratio().GetRegionB().measurement);
        EXPECT_EQ(Ratio().GetRegionA().view, nullptr);
        EXPECT_EQ(Ratio().GetRegionB().view, nullptr);
        EXPECT_TRUE(Ratio().IsClosed());
        EXPECT_EQ(Ratio().GetWindow(), nullptr);
        ASSERT_EQ(windows.closed.size(), 1u);
        EXPECT_EQ(windows.closed[0].window, window);
    }

    ImagePtr ct;
    std::unique_ptr<managertest::RegisteredMeasurements> registered;
    CMeasurementManager* manager = nullptr;
    CImageView* first = nullptr;
    CImageView* second = nullptr;
    RegionPtr a;
    RegionPtr b;
};

TEST_F(ValueRatioEnding, DeletingARegionsRectangleStopsTheRatioAndClosesItsWindowOnce)
{
    using Delete = std::function<void(CMeasurementManager&, CMeasurement&)>;
    const Delete byManager = [](CMeasurementManager& manager, CMeasurement& gone) { manager.DeleteMeasurement(&gone); };
    const Delete byFramesRow = [](CMeasurementManager& manager, CMeasurement& gone) {
        GetMeasurementManagerServices().DeleteMeasurement(manager, gone);
    };
    struct Case {
        const char* what;
        Delete remove;
        bool deleteA;               // else B
        bool thirdRegionStored;     // two region measurements stay after the delete
        std::int32_t toolAfterPick; // NONE: the value ratio's tool stays chosen
        bool collectingAfter;
    };
    const Case cases[] = {
        {"B through the manager", byManager, false, false, frames::NONE, false},
        {"B through the frames' row", byFramesRow, false, false, frames::NONE, false},
        {"A through the frames' row", byFramesRow, true, false, frames::NONE, false},
        // The tool still chosen and two regions left to pick from: the picking begins anew.
        {"B with a third region stored", byManager, false, true, frames::NONE, true},
        {"B after the rectangle tool was chosen", byFramesRow, false, true, frames::RECTANGLE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->SetMeasurementType(frames::NONE);
        manager->ClearAllMeasurements();
        Ratio().Stop();
        ForgetWindows();
        ASSERT_NO_FATAL_FAILURE(ShowTwoViews());
        RegionPtr third;
        if (c.thirdRegionStored) {
            third = MakeRegion(first, {0.6, 0.6}, {0.9, 0.9});
            manager->AddMeasurement(third);
        }
        ASSERT_NO_FATAL_FAILURE(PickAThenB());
        CWnd* const window = Ratio().GetWindow();
        if (c.toolAfterPick != frames::NONE) {
            manager->SetMeasurementType(c.toolAfterPick);
            // A complete ratio outlives the change of tool.
            ASSERT_EQ(Ratio().GetRegionB().measurement, b);
            ASSERT_TRUE(windows.closed.empty());
        }

        const RegionPtr gone = c.deleteA ? a : b;
        c.remove(*manager, *gone);
        bool stored = false;
        manager->GetContainer().ForEachAll([&](CMeasurement& held) { stored = stored || &held == gone.get(); });
        EXPECT_FALSE(stored) << "the rectangle left the store";
        ExpectStopped(window);
        EXPECT_EQ(Ratio().IsCollecting(), c.collectingAfter);
        EXPECT_EQ(measurements::GetValueRatioServices().IsCollecting(), c.collectingAfter);
        EXPECT_FALSE(measurements::GetValueRatioServices().AreBothRegionsComplete());
        EXPECT_FALSE(GetMeasurementManagerServices().IsValueRatioCompleteFor(*a, *first));
    }
}

TEST_F(ValueRatioEnding, DeletingAMeasurementOfNeitherRegionUnderAnotherToolKeepsTheRatio)
{
    ASSERT_NO_FATAL_FAILURE(ShowTwoViews());
    const RegionPtr third = MakeRegion(first, {0.6, 0.6}, {0.9, 0.9});
    manager->AddMeasurement(third);
    ASSERT_NO_FATAL_FAILURE(PickAThenB());
    CWnd* const window = Ratio().GetWindow();
    manager->SetMeasurementType(frames::RECTANGLE);

    manager->DeleteMeasurement(third.get());
    EXPECT_EQ(Ratio().GetRegionA().measurement, a);
    EXPECT_EQ(Ratio().GetRegionB().measurement, b);
    EXPECT_EQ(Ratio().GetWindow(), window);
    EXPECT_TRUE(windows.closed.empty());

    manager->DeleteMeasurement(b.get());
    ExpectStopped(window);
}

TEST_F(ValueRatioEnding, ClosingBsViewEmptiesBAndKeepsAAndClosingAsViewThenStops)
{
    using Close = std::function<void(CImageView&)>;
    struct Case {
        const char* what;
        Close close;
    };
    const Case cases[] = {
        {"the pane clears its cell",
         [](CImageView& view) {
             CMultipleViewPane* pane = view.GetPane();
             ASSERT_NE(pane, nullptr);
             ASSERT_TRUE(pane->ClearView(0));
         }},
        {"the pane goes with its view",
         [](CImageView& view) {
             CMultipleViewPane* pane = view.GetPane();
             ASSERT_NE(pane, nullptr);
             ASSERT_NE(pane->DestroyWindow(), FALSE);
         }},
        {"the view is emptied", [](CImageView& view) { view.ClearView(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->SetMeasurementType(frames::NONE);
        manager->ClearAllMeasurements();
        Ratio().Stop();
        ForgetWindows();
        ASSERT_NO_FATAL_FAILURE(ShowTwoViews());
        ASSERT_NO_FATAL_FAILURE(PickAThenB());
        CWnd* const window = Ratio().GetWindow();

        ASSERT_NO_FATAL_FAILURE(c.close(*second));
        EXPECT_FALSE(Ratio().GetRegionB().measurement) << "B is emptied";
        EXPECT_EQ(Ratio().GetRegionB().view, nullptr);
        EXPECT_EQ(Ratio().GetRegionA().measurement, a) << "A stays";
        EXPECT_EQ(Ratio().GetRegionA().view, first);
        EXPECT_FALSE(Ratio().IsClosed());
        EXPECT_EQ(Ratio().GetWindow(), window);
        EXPECT_TRUE(windows.closed.empty()) << "A keeps the ratio going";
        EXPECT_FALSE(Ratio().IsCollecting());

        ASSERT_NO_FATAL_FAILURE(c.close(*first));
        ExpectStopped(window);
        EXPECT_FALSE(Ratio().IsCollecting());
        // Both rectangles stay stored: closing a view deletes no measurement.
        int stored = 0;
        manager->GetContainer().ForEachAll(
            [&](CMeasurement& held) { stored += &held == a.get() || &held == b.get() ? 1 : 0; });
        EXPECT_EQ(stored, 2);
    }
}

TEST_F(ValueRatioEnding, ClosingAViewThatHoldsNoRegionChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(ShowTwoViews());
    CImageView* bystander = Show(ct, 2 * kCellSize);
    ASSERT_NE(bystander, nullptr);
    ASSERT_NO_FATAL_FAILURE(PickAThenB());
    CWnd* const window = Ratio().GetWindow();
    CMultipleViewPane* pane = bystander->GetPane();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->ClearView(0));
    EXPECT_EQ(Ratio().GetRegionA().measurement, a);
    EXPECT_EQ(Ratio().GetRegionB().measurement, b);
    EXPECT_EQ(Ratio().GetWindow(), window);
    EXPECT_TRUE(windows.closed.empty());
}

}
}
