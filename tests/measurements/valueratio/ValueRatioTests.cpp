// The value ratio over two region measurements on image views of pydicom's CT_small and MR_small: picking the
// regions (the same measurement again only moves A; B ends the picking and opens the window at
// the cursor), what stops it (B's measurement deleted, both views gone, a region losing its view),
// the ratio's rules (exact 1.0, no ratio for a zero or a value that is no number, lengths only in
// the same unit, pixel values only in comparable units, Hounsfield units shifted by 1000 except
// for the spread), the regions following their measurements' pixel values and edited copies, and
// the segments' view of the two regions, and another interface thread announcing a region's values
// while it holds the store's lock.
#include "measurements/objects/RegionValueKeys.h"
#include "objectmodel/SuvConverter.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/measurements/valueratio/ValueRatioScene.h"
#include "tests/objectmodel/ValueUnitSettings.h"
#include "views/bitmap/BitmapViewPlanes.h"
#include "views/drawers/ResourceText.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace valueratio_tests {

using valueratiotest::ImagePtr;
using valueratiotest::Region;
using valueratiotest::RegionPtr;

// The constant that marks a missing statistic also stands for "no ratio", so the tests can compare
// GetRatio against it exactly instead of asking a separate question about validity.
constexpr double kNoRatio = kMissingMeasurementValue;

// The scene supplies the regions, the views and the log of window calls (opened, closed, updated).
// That log replaces looking at the screen: what the ratio did to its window is read from these
// lists, which tests clear before the step they want to count.
class ValueRatio : public valueratiotest::TwoRegionsScene {};

// Walks one ratio through its states in order: idle, collecting without A, collecting with A,
// complete. Offers are ignored until Restart, and taking B switches collecting off again, so the
// prompt returns to empty at both ends.
TEST_F(ValueRatio, PickingTakesAThenBAndOpensTheWindowAtTheCursor)
{
    CMeasurementValueRatio ratio;
    EXPECT_EQ(ratio.GetPrompt(nullptr), L"") << "not collecting";
    ratio.AddRegion(Region(a, first));
    EXPECT_FALSE(ratio.GetRegionA().measurement) << "nothing is taken while not collecting";

    ratio.Restart();
    const std::wstring firstPrompt = views::resourcetext::LoadString(IDS_VALUE_RATIO_FIRST_TT);
    const std::wstring secondPrompt = views::resourcetext::LoadString(IDS_VALUE_RATIO_SECOND_TT);
    // An empty resource string would make the prompt comparisons below pass against the same L""
    // that means "no prompt", so both texts must be there first.
    ASSERT_FALSE(firstPrompt.empty());
    ASSERT_FALSE(secondPrompt.empty());
    EXPECT_EQ(ratio.GetPrompt(nullptr), firstPrompt);
    EXPECT_EQ(ratio.GetPrompt(a.get()), firstPrompt);

    // A distance is no region.
    utility::intrusive_ptr<CMeasurement> distance(new linetest::TestLine(frames::DISTANCE));
    // The prompt depends on what is offered as well as on the state: null and a region measurement
    // get the prompt of the current step, while a measurement that cannot be a region gets none
    // even though the ratio is collecting.
    EXPECT_EQ(ratio.GetPrompt(distance.get()), L"");
    ratio.AddRegion(Region(distance, first));
    EXPECT_FALSE(ratio.GetRegionA().measurement);

    ratio.AddRegion(Region(a, first));
    EXPECT_EQ(ratio.GetRegionA().measurement, a);
    EXPECT_TRUE(ratio.GetRegionA().statisticsValid);
    EXPECT_EQ(ratio.GetPrompt(nullptr), secondPrompt);

    // The same region offered on the other view moves A there and sets no B.
    ratio.AddRegion(Region(a, second));
    EXPECT_EQ(ratio.GetRegionA().view, second);
    EXPECT_FALSE(ratio.GetRegionB().measurement);
    EXPECT_TRUE(ratio.IsCollecting());
    EXPECT_TRUE(windows.opened.empty());

    ::SetCursorPos(300, 200);
    // Taking B opens the window inside this call, at the cursor's position, so the cursor has to
    // be placed before it.
    ratio.AddRegion(Region(b, second));
    EXPECT_EQ(ratio.GetRegionB().measurement, b);
    EXPECT_TRUE(ratio.GetRegionB().statisticsValid);
    EXPECT_FALSE(ratio.IsCollecting());
    EXPECT_EQ(ratio.GetPrompt(nullptr), L"");

    // Must hold before the first entry is read. The expected rectangle starts at the cursor and is
    // 150 wide and 60 high: 300 + 150 = 450 and 200 + 60 = 260.
    ASSERT_EQ(windows.opened.size(), 1u);
    const auto& request = windows.opened[0];
    EXPECT_EQ(request.ratio, &ratio);
    EXPECT_EQ(request.view, second);
    EXPECT_FALSE(request.inMammographyFrame);
    EXPECT_EQ(request.rect.left, 300);
    EXPECT_EQ(request.rect.top, 200);
    EXPECT_EQ(request.rect.right, 450);
    EXPECT_EQ(request.rect.bottom, 260);
    EXPECT_EQ(request.caption, views::resourcetext::LoadString(IDS_VALUE_RATIO) + L" A/B");
    EXPECT_EQ(request.exStyle, WS_EX_TOOLWINDOW);
    EXPECT_EQ(request.style, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    ASSERT_NE(second->GetPane(), nullptr);
    // The owner is the pane of the view B was picked on. The pane is checked for null first
    // because its window handle is read here.
    EXPECT_EQ(request.owner, second->GetPane()->GetSafeHwnd());
    EXPECT_EQ(ratio.GetWindow(), windows.windows[0].get());

    // A region is matched by measurement and view together. A was moved to the second view above,
    // so the same measurement on the first view answers 0, and B on the first view is not part of
    // the complete pair.
    EXPECT_EQ(ratio.IsRegion(Region(a, second)), CMeasurementValueRatio::kRegionA);
    EXPECT_EQ(ratio.IsRegion(Region(b, second)), CMeasurementValueRatio::kRegionB);
    EXPECT_EQ(ratio.IsRegion(Region(a, first)), 0) << "A's measurement on another view";
    EXPECT_TRUE(ratio.IsCompleteFor(Region(b, second)));
    EXPECT_FALSE(ratio.IsCompleteFor(Region(b, first)));
}

// Each row starts from a freshly completed ratio and takes one way out of it. Whatever the way,
// the end state is the same: both regions empty, no window, not collecting, and one close recorded
// for the window that was opened.
TEST_F(ValueRatio, WhatStopsTheRatioClosesItsWindowAndEmptiesBothRegions)
{
    const struct {
        const char* what;
        // The lambdas capture nothing, so they fit a plain function pointer; the fixture is passed
        // in to let a row reach the regions, views and window log. A null pointer marks the row
        // that destroys the ratio.
        void (*act)(CMeasurementValueRatio&, ValueRatio&);
    } rows[] = {
        {"B's measurement deleted", [](CMeasurementValueRatio& r, ValueRatio& s) { r.OnRegionRemoved(*s.b); }},
        {"A's measurement deleted", [](CMeasurementValueRatio& r, ValueRatio& s) { r.OnRegionRemoved(*s.a); }},
        {"B's view closed, then A's",
         [](CMeasurementValueRatio& r, ValueRatio& s) {
             // ShowOnView is told of a view and empties the regions held on that view. With B
             // gone, A alone keeps the window open; emptying A as well leaves nothing to follow,
             // and the ratio stops.
             r.ShowOnView(s.second);
             EXPECT_FALSE(r.GetRegionB().measurement) << "B is emptied";
             EXPECT_EQ(r.GetRegionA().measurement, s.a) << "A stays";
             EXPECT_TRUE(s.windows.closed.empty()) << "A keeps the ratio going";
             r.ShowOnView(s.first);
         }},
        {"both regions lose their view",
         [](CMeasurementValueRatio& r, ValueRatio& s) {
             // Rebinding a region's measurement to a null view takes its view away. The first call
             // leaves B in place and so must not close the window; the second leaves neither
             // region and does.
             r.RebindRegion(*s.a, nullptr);
             EXPECT_TRUE(s.windows.closed.empty()) << "B keeps the ratio going";
             r.RebindRegion(*s.b, nullptr);
         }},
        {"cleared", [](CMeasurementValueRatio& r, ValueRatio&) { r.Stop(); }},
        {"destroyed", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The fixture's log runs on through the loop, so it is emptied here to let the counts of
        // exactly one opened and one closed window refer to this row.
        windows.opened.clear();
        windows.closed.clear();
        // Held by pointer so that the last row can end the ratio's life inside the loop and still
        // check afterwards that the destructor closed the window.
        auto ratio = std::make_unique<CMeasurementValueRatio>();
        Pick(*ratio, Region(a, first), Region(b, second));
        ASSERT_EQ(windows.opened.size(), 1u);
        // Remembered before the row acts, since GetWindow answers null once the ratio has stopped.
        // It serves afterwards for comparing addresses.
        CWnd* const window = ratio->GetWindow();
        ASSERT_NE(window, nullptr);

        // What belongs to neither region changes nothing.
        ratio->OnRegionRemoved(*MakeRegion(first, {0.1, 0.1}, {0.3, 0.3}));
        // These regions lie on A's own view but are other measurements, which shows that removal
        // and rebinding go by the measurement's identity and not by the view it is on.
        ratio->RebindRegion(*MakeRegion(first, {0.1, 0.1}, {0.3, 0.3}), nullptr);
        ASSERT_TRUE(windows.closed.empty());
        ASSERT_TRUE(ratio->GetRegionB().measurement);

        // After the reset there is no ratio left to ask, so this row is judged by the window log
        // alone.
        if (row.act == nullptr) {
            ratio.reset();
        } else {
            row.act(*ratio, *this);
            EXPECT_FALSE(ratio->GetRegionA().measurement);
            EXPECT_FALSE(ratio->GetRegionB().measurement);
            EXPECT_EQ(ratio->GetRegionA().view, nullptr);
            EXPECT_EQ(ratio->GetWindow(), nullptr);
            EXPECT_FALSE(ratio->IsCollecting());
            EXPECT_TRUE(ratio->IsClosed());
        }
        ASSERT_EQ(windows.closed.size(), 1u);
        EXPECT_EQ(windows.closed[0].window, window);
    }
}

// Reads the windows' update regions straight after Stop. No messages may be served between Stop
// and the checks, because painting would validate the windows and hide the invalidation.
TEST_F(ValueRatio, StoppingRepaintsTheFormerViewsOfBothRegions)
{
    const ImagePtr mr = ImportFile("MR_small.dcm");
    ASSERT_TRUE(mr);
    CImageView* bystander = Show(mr, 2 * kCellSize);
    ASSERT_NE(bystander, nullptr);
    CMeasurementValueRatio ratio;
    Pick(ratio, Region(a, first), Region(b, second));
    // Messages left over from showing the views and picking are served first, so that they cannot
    // invalidate a view later and be taken for the work of Stop.
    qvtest::DrainQueue();
    // Empties the update region of all three views. Whatever GetUpdateRect finds afterwards then
    // comes from Stop, and the bystander shows that views outside the pair are left alone.
    for (CImageView* view : {first, second, bystander})
        ASSERT_NE(::ValidateRect(view->GetSafeHwnd(), nullptr), FALSE);
    ratio.Stop();
    RECT update{};
    EXPECT_NE(::GetUpdateRect(first->GetSafeHwnd(), &update, FALSE), FALSE) << "A's view";
    EXPECT_NE(::GetUpdateRect(second->GetSafeHwnd(), &update, FALSE), FALSE) << "B's view";
    EXPECT_EQ(::GetUpdateRect(bystander->GetSafeHwnd(), &update, FALSE), FALSE) << "a view that held no region";
}

// Counts redraws indirectly: a stored measurement that belongs to neither region announces its
// values whenever the manager redraws a view, and the handler notes which view that was.
TEST_F(ValueRatio, StoppingHasTheManagerRedrawTheMeasurementsOfEachFormerViewOnce)
{
    const managertest::RegisteredMeasurements registered;
    ASSERT_NE(registered.manager, nullptr);
    // A stored region on CT_small, which both views show: each redraw of a view computes its
    // values there again.
    const RegionPtr stored = MakeRegion(first, {0.1, 0.1}, {0.3, 0.3});
    registered.manager->AddMeasurement(stored);
    std::vector<CBaseView*> redrawn;
    // The handler writes into the local vector by reference, so it is unsubscribed at the end of
    // the test, while the vector and the stored region still exist.
    events::handler<decltype(CMeasurement::MeasurementPixelValuesChanged)> handler(
        [&](const utility::intrusive_ptr<CMeasurement>&, CBaseView* view) { redrawn.push_back(view); }, nullptr);
    ASSERT_TRUE(stored->MeasurementPixelValuesChanged.Subscribe(handler));

    const RegionPtr onFirst = MakeRegion(first, {0.6, 0.6}, {0.9, 0.9});
    const struct {
        const char* what;
        CBaseView* viewOfB;
        RegionPtr b;
        std::vector<CBaseView*> expected;
    } rows[] = {
        {"A and B on two views", second, b, {first, second}},
        {"A and B on one view", first, onFirst, {first}},
    };
    // The expected lists fix order as well as number: with A on the first view and B on the
    // second, the redraws are first, then second. With both on the first view the list is just
    // {first}, not {first, first}.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CMeasurementValueRatio ratio;
        Pick(ratio, Region(a, first), Region(row.b, row.viewOfB));
        // Picking can make the measurements announce values too, so the list is emptied after it
        // and before Stop.
        redrawn.clear();
        ratio.Stop();
        EXPECT_EQ(redrawn, row.expected);
    }
    handler.Unsubscribe();
}

// Only B's measurement is removed here, yet A's subscription must go too. If it stayed, the
// announcement for A would still reach the ratio and show up as a window update.
TEST_F(ValueRatio, AStoppedRatioNoLongerFollowsItsMeasurements)
{
    CMeasurementValueRatio ratio;
    Pick(ratio, Region(a, first), Region(b, second));
    ratio.OnRegionRemoved(*b);
    ASSERT_FALSE(ratio.GetRegionA().measurement);
    windows.updated.clear();
    Announce(a, first, {{measurements::kRegionMeanKey, 1.0}});
    EXPECT_TRUE(windows.updated.empty());
}

// Both regions share the first view, so a single ShowOnView has to release the two of them in one
// go, and the window must be closed once, not once per region.
TEST_F(ValueRatio, TwoRegionsOnOneViewAreBothReleasedWithItAndTheRatioStops)
{
    const RegionPtr other = MakeRegion(first, {0.6, 0.6}, {0.9, 0.9});
    CMeasurementValueRatio ratio;
    Pick(ratio, Region(a, first), Region(other, first));
    ASSERT_EQ(ratio.GetRegionB().measurement, other);
    ratio.ShowOnView(second);
    EXPECT_TRUE(ratio.GetRegionA().measurement) << "another view holds no region";
    ratio.ShowOnView(first);
    EXPECT_FALSE(ratio.GetRegionA().measurement);
    EXPECT_FALSE(ratio.GetRegionB().measurement);
    EXPECT_EQ(windows.closed.size(), 1u);
}

// Having no region normally means the ratio is over, but while A is still to be picked it is the
// expected state. Neither a view going nor a foreign measurement losing its view may end the
// collecting then.
TEST_F(ValueRatio, AViewGoingWhileAIsStillToBePickedKeepsThePickingOn)
{
    CMeasurementValueRatio ratio;
    ratio.Restart();
    ratio.ShowOnView(first);
    ratio.RebindRegion(*a, nullptr);
    EXPECT_TRUE(ratio.IsCollecting());
    ratio.AddRegion(Region(a, first));
    EXPECT_EQ(ratio.GetRegionA().measurement, a);
}

// ResetIncomplete tells two cases apart: A without B is dropped together with its subscription and
// the collecting ends, while a complete pair keeps its regions and its window.
TEST_F(ValueRatio, ResetIncompleteEmptiesAHalfPickedPairAndKeepsACompleteOne)
{
    CMeasurementValueRatio ratio;
    ratio.Restart();
    ratio.AddRegion(Region(a, first));
    ratio.ResetIncomplete();
    EXPECT_FALSE(ratio.GetRegionA().measurement);
    EXPECT_FALSE(ratio.IsCollecting());
    windows.updated.clear();
    Announce(a, first, {{measurements::kRegionMeanKey, 1.0}});
    EXPECT_FALSE(ratio.GetRegionA().statisticsValid) << "its subscription went with it";

    Pick(ratio, Region(a, first), Region(b, second));
    ratio.ResetIncomplete();
    EXPECT_EQ(ratio.GetRegionA().measurement, a);
    EXPECT_EQ(ratio.GetRegionB().measurement, b);
    EXPECT_NE(ratio.GetWindow(), nullptr);
}

// Announcing values for a region's measurement on the region's own view replaces the statistics it
// holds and refreshes the window; the same measurement's values for another view are ignored.
TEST_F(ValueRatio, TheRegionsFollowTheirMeasurementsPixelValuesOnTheirViewsAndTheWindowShowsThem)
{
    CMeasurementValueRatio ratio;
    Pick(ratio, Region(a, first), Region(b, second));
    CWnd* const window = ratio.GetWindow();
    windows.updated.clear();

    Announce(a, first, {{measurements::kRegionMeanKey, 40.0}});
    Announce(b, second, {{measurements::kRegionMeanKey, 20.0}});
    EXPECT_DOUBLE_EQ(GetMeasurementValue(ratio.GetRegionA().statistics, measurements::kRegionMeanKey), 40.0);
    // Means in Hounsfield units are shifted by 1000 before dividing: 40 becomes 1040 and 20
    // becomes 1020, giving about 1.0196 instead of the plain 2.
    EXPECT_DOUBLE_EQ(ratio.GetRatio(measurements::kRegionMeanKey), 1040.0 / 1020.0);
    // One update per announcement, both for the same window.
    EXPECT_EQ(windows.updated, (std::vector<CWnd*>{window, window}));

    // Values for another view are not the region's.
    Announce(a, second, {{measurements::kRegionMeanKey, 80.0}});
    EXPECT_DOUBLE_EQ(GetMeasurementValue(ratio.GetRegionA().statistics, measurements::kRegionMeanKey), 40.0);

    // The edited copy becomes the region's measurement and is followed instead.
    utility::intrusive_ptr<CMeasurement> copy;
    a->Clone(copy);
    ASSERT_TRUE(copy);
    // Clone hands the copy out as a general measurement. The cast relies on a copy having the same
    // kind as its source, and the new pointer shares the one object with the old.
    const RegionPtr edited(static_cast<valueratiotest::RegionKind*>(copy.get()));
    // Holding the former region object keeps it alive through the replacement, so a new object
    // cannot land at the same address and make the later comparison meaningless.
    const std::shared_ptr<IMeasuredRegion> before = ratio.GetSide(0).region;
    ratio.ReplaceRegionMeasurement(*a, *edited);
    EXPECT_EQ(ratio.GetRegionA().measurement, copy);
    EXPECT_NE(ratio.GetSide(0).region, before) << "the segments see a region of the new measurement";
    // The replaced measurement is no longer listened to: its 60 is ignored and the 40 taken over
    // from before stays, until the copy announces 60 itself.
    Announce(a, first, {{measurements::kRegionMeanKey, 60.0}});
    EXPECT_DOUBLE_EQ(GetMeasurementValue(ratio.GetRegionA().statistics, measurements::kRegionMeanKey), 40.0);
    Announce(edited, first, {{measurements::kRegionMeanKey, 60.0}});
    EXPECT_DOUBLE_EQ(GetMeasurementValue(ratio.GetRegionA().statistics, measurements::kRegionMeanKey), 60.0);
    EXPECT_EQ(ratio.IsRegion(Region(copy, first)), CMeasurementValueRatio::kRegionA);
}

// Guards against a deadlock between two threads. One announces values while it holds the store's
// lock; if that call had to be answered by the interface thread, and that thread were waiting for
// the same lock, neither could go on.
TEST_F(ValueRatio, AnotherThreadAnnouncingARegionsValuesUnderTheStoresLockNeitherWaitsForTheRatioNorMovesIt)
{
    using namespace std::chrono_literals;
    const managertest::RegisteredMeasurements registered;
    ASSERT_NE(registered.manager, nullptr);
    registered.manager->AddMeasurement(a);
    ASSERT_TRUE(a->GetContainerMutex());
    CMeasurementValueRatio ratio;
    Pick(ratio, Region(a, first), Region(b, second));
    ASSERT_TRUE(ratio.GetRegionA().statisticsValid);
    // Kept as the reference value, to show further down that the foreign announcement did not
    // alter A's statistics.
    const double mean = GetMeasurementValue(ratio.GetRegionA().statistics, measurements::kRegionMeanKey);
    windows.updated.clear();

    // The other thread redraws A on a view of its own, which announces A's values there while
    // the store is locked; this thread meanwhile waits for the store as a lock would, serving
    // no calls of its own.
    std::promise<void> holding;
    // The first promise is fulfilled inside the locked walk and the second after the walk has
    // returned, so the second becoming ready proves that the announcement ended and the lock was
    // given back.
    std::promise<void> released;
    std::future<void> holds = holding.get_future();
    std::future<void> leaves = released.get_future();
    std::thread other([&] {
        registered.manager->GetContainer().ForEachAll([&](CMeasurement& measurement) {
            // Acts for A alone, whatever else the store holds. A promise can be fulfilled once; a
            // second set_value would throw in the other thread.
            if (&measurement != a.get())
                return;
            holding.set_value();
            measurement.MeasurementPixelValuesChanged.Emit(utility::intrusive_ptr<CMeasurement>(&measurement), nullptr);
        });
        released.set_value();
    });
    const bool held = holds.wait_for(10s) == std::future_status::ready;
    // Waiting on a future serves no window messages, so a call sent to this thread would stay
    // unanswered and the wait would run out after ten seconds. It is skipped if the store was not
    // even reached.
    const bool freed = held && leaves.wait_for(10s) == std::future_status::ready;
    if (!freed) {
        // Serve the other thread's call here, so that it ends and the test fails rather than hangs.
        qvtest::PumpUntil([&] { return leaves.wait_for(0s) == std::future_status::ready; });
    }
    // The join comes before the assertions because a failing ASSERT returns from the test, and
    // destroying a std::thread that is still joinable terminates the program.
    other.join();
    ASSERT_TRUE(held);
    EXPECT_TRUE(freed) << "the announcing thread waited for this one while holding the store";
    EXPECT_TRUE(windows.updated.empty()) << "the other thread's call left the ratio alone";

    // The store is free, and the ratio still follows A here.
    EXPECT_TRUE(a->GetContainerMutex()->try_lock());
    a->GetContainerMutex()->unlock();
    EXPECT_DOUBLE_EQ(GetMeasurementValue(ratio.GetRegionA().statistics, measurements::kRegionMeanKey), mean);
    // Five above the computed mean is sure to differ from it, so the changed value can come from
    // this announcement alone.
    Announce(a, first, {{measurements::kRegionMeanKey, mean + 5.0}});
    EXPECT_DOUBLE_EQ(GetMeasurementValue(ratio.GetRegionA().statistics, measurements::kRegionMeanKey), mean + 5.0);
    EXPECT_EQ(windows.updated.size(), 1u);
}

// Feeds chosen values through the announcements, so that the rules are tested without depending on
// the image's pixels.
TEST_F(ValueRatio, TheRatiosRulesOverTwoRegionsOfCtSmallInHounsfieldUnits)
{
    constexpr int kMean = measurements::kRegionMeanKey;
    constexpr int kDeviation = measurements::kRegionDeviationKey;
    constexpr int kMinimum = measurements::kRegionMinimumKey;
    constexpr int kArea = measurements::kRegionAreaKey;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Near equality is decided before the rule about zero: 0 against 5e-7 gives 1, but 0 against 2
    // gives no ratio. Mean and minimum are shifted first, so -1024 HU becomes -24 and has no
    // ratio. A spread is a difference of values, in which the shift cancels out, hence 30 / 20 =
    // 1.5.
    const struct {
        const char* what;
        int statistic;
        double a;
        double b;
        double expected;
    } rows[] = {
        {"means of -500 and -750 HU are 500 and 250 above air", kMean, -500, -750, 2.0},
        {"equal values", kMean, 123.456, 123.456, 1.0},
        // 0.1 + 0.2 divided by 0.3 would give 1.0000000000000002.
        {"values equal within 1e-6 give exactly 1", kArea, 0.1 + 0.2, 0.3, 1.0},
        {"values within 1e-6 of each other around zero", kArea, 0.0, 5e-7, 1.0},
        {"an area of 0", kArea, 0.0, 2.0, kNoRatio},
        {"an area of 0 in B", kArea, 2.0, 0.0, kNoRatio},
        {"a mean of -1000 HU is zero above air", kMean, -1000, -500, kNoRatio},
        {"a minimum below -1000 HU", kMinimum, -1024, -500, kNoRatio},
        {"a minimum below -1000 HU in B", kMinimum, -500, -1001, kNoRatio},
        {"standard deviations are not shifted", kDeviation, 30, 20, 1.5},
        {"areas are not shifted", kArea, 3, 2, 1.5},
        {"no value", kMean, kMissingMeasurementValue, -500, kNoRatio},
        {"no value in B", kMean, 100, kMissingMeasurementValue, kNoRatio},
        {"a mean that is no number", kMean, nan, -500, kNoRatio},
        {"an infinite area", kArea, infinity, 2, kNoRatio},
        {"an infinite spread in B", kDeviation, 3, -infinity, kNoRatio},
    };
    CMeasurementValueRatio ratio;
    Pick(ratio, Region(a, first), Region(b, second));
    ASSERT_TRUE(ratio.GetRegionA().units);
    // The rows with shifted values hold for Hounsfield units alone, so the image's unit is
    // confirmed before the table runs.
    ASSERT_EQ(ratio.GetRegionA().units->GetRescaleTypeUnit().kind, odm::SuvConverter::kHu) << "CT_small is in HU";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Announce(a, first, {{row.statistic, row.a}});
        Announce(b, second, {{row.statistic, row.b}});
        ASSERT_TRUE(ratio.GetRegionA().statisticsValid);
        ASSERT_TRUE(ratio.GetRegionB().statisticsValid);
        // Compared exactly on purpose: EXPECT_DOUBLE_EQ allows a few units in the last place and
        // would accept 1.0000000000000002 where exactly 1 is demanded.
        EXPECT_EQ(ratio.GetRatio(row.statistic), row.expected);
    }
    // Keys outside the known statistics, above or below, are answered with "no ratio".
    EXPECT_EQ(ratio.GetRatio(6), kNoRatio) << "no statistic 6";
    EXPECT_EQ(ratio.GetRatio(-1), kNoRatio);
}

// Two copies of CT_small, each with an SUV factor of its own: while the regions show SUV, each
// value is taken in SUV of its own image; otherwise they stay Hounsfield units.
TEST_F(ValueRatio, ValuesShownInSuvAreScaledByTheFactorOfTheirOwnImage)
{
    // New SOP instance, study and series UIDs give the copy an identity apart from the original
    // and from the other copy, so that each can carry its own SUV factor.
    const ImagePtr doubled = ImportEditedCopy("CT_small.dcm", {"(0008,0018)=1.2.826.0.1.3680043.8.498.4401.6.1",
                                                               "(0020,000D)=1.2.826.0.1.3680043.8.498.4401.6.2",
                                                               "(0020,000E)=1.2.826.0.1.3680043.8.498.4401.6.3"});
    const ImagePtr halved = ImportEditedCopy("CT_small.dcm", {"(0008,0018)=1.2.826.0.1.3680043.8.498.4401.7.1",
                                                              "(0020,000D)=1.2.826.0.1.3680043.8.498.4401.7.2",
                                                              "(0020,000E)=1.2.826.0.1.3680043.8.498.4401.7.3"});
    ASSERT_TRUE(doubled);
    ASSERT_TRUE(halved);
    doubled->SetSuvFactor(2.0, false);
    halved->SetSuvFactor(0.5, false);
    CImageView* doubledView = Show(doubled, 2 * kCellSize);
    CImageView* halvedView = Show(halved, 3 * kCellSize);
    ASSERT_NE(doubledView, nullptr);
    ASSERT_NE(halvedView, nullptr);
    const RegionPtr onDoubled = MakeRegion(doubledView, {0.2, 0.2}, {0.5, 0.6});
    const RegionPtr onHalved = MakeRegion(halvedView, {0.2, 0.2}, {0.5, 0.6});

    // The announced values are 100 and 50 in both rows. In SUV they become 200 and 25, a ratio of
    // 8; a factor shared by both images would give 2. In Hounsfield units the shift applies
    // instead: 1100 / 1050, about 1.048.
    const struct {
        const char* what;
        bool suv;
        double expected;
    } rows[] = {
        {"in SUV", true, (100.0 * 2.0) / (50.0 * 0.5)},
        {"in Hounsfield units", false, 1100.0 / 1050.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Set up before the regions are picked and kept for the whole row, so picking, announcing
        // and dividing all run under the same choice of unit.
        const valueunittest::ValueUnitSettings shown(true, row.suv);
        CMeasurementValueRatio ratio;
        Pick(ratio, Region(onDoubled, doubledView), Region(onHalved, halvedView));
        ASSERT_TRUE(ratio.GetRegionA().units);
        EXPECT_EQ(ratio.GetRegionA().units->GetChosenUnit().kind,
                  row.suv ? odm::SuvConverter::kSuv : odm::SuvConverter::kHu);
        Announce(onDoubled, doubledView, {{measurements::kRegionMeanKey, 100.0}});
        Announce(onHalved, halvedView, {{measurements::kRegionMeanKey, 50.0}});
        EXPECT_DOUBLE_EQ(ratio.GetRatio(measurements::kRegionMeanKey), row.expected);
    }
}

// Covers two ways of lacking statistics: B not picked yet, and B picked but without values. The
// second shows that holding a measurement is not enough for a ratio.
TEST_F(ValueRatio, NoRatioBeforeBothRegionsHoldStatistics)
{
    CMeasurementValueRatio ratio;
    ratio.Restart();
    ratio.AddRegion(Region(a, first));
    EXPECT_EQ(ratio.GetRatio(measurements::kRegionAreaKey), kNoRatio);
    // B offered on a view that does not show it: it is taken but holds no statistics.
    const ImagePtr mr = ImportFile("MR_small.dcm");
    ASSERT_TRUE(mr);
    CImageView* mrView = Show(mr, 2 * kCellSize);
    ASSERT_NE(mrView, nullptr);
    ratio.AddRegion(Region(b, mrView));
    EXPECT_EQ(ratio.GetRegionB().measurement, b);
    EXPECT_FALSE(ratio.GetRegionB().statisticsValid);
    EXPECT_EQ(ratio.GetRatio(measurements::kRegionAreaKey), kNoRatio);
}

// Regions computed by the measurements themselves on CT_small (HU) and MR_small (no unit), and on a
// copy of MR_small without its pixel spacing.
TEST_F(ValueRatio, PixelValuesOfImagesWithAndWithoutUnitsDoNotCompareAndLengthsOnlyInOneUnit)
{
    const ImagePtr mr = ImportFile("MR_small.dcm");
    // Removing Pixel Spacing (0028,0030) leaves no physical scale, so lengths on this copy are
    // measured in pixels. The new UIDs keep it apart from the MR image imported above.
    const ImagePtr mrWithoutSpacing = ImportEditedCopy("MR_small.dcm",
                                                       {"(0008,0018)=1.2.826.0.1.3680043.8.498.4401.5.1",
                                                        "(0020,000D)=1.2.826.0.1.3680043.8.498.4401.5.2",
                                                        "(0020,000E)=1.2.826.0.1.3680043.8.498.4401.5.3"},
                                                       {"(0028,0030)"});
    ASSERT_TRUE(mr);
    ASSERT_TRUE(mrWithoutSpacing);
    CImageView* mrView = Show(mr, 2 * kCellSize);
    CImageView* pixelView = Show(mrWithoutSpacing, 3 * kCellSize);
    ASSERT_NE(mrView, nullptr);
    ASSERT_NE(pixelView, nullptr);
    const RegionPtr onMr = MakeRegion(mrView, {0.2, 0.2}, {0.7, 0.8});
    // Over other pixels, so that the two MR regions' means differ.
    const RegionPtr onPixels = MakeRegion(pixelView, {0.3, 0.1}, {0.9, 0.5});

    const struct {
        const char* what;
        RegionPtr region;
        CImageView* view;
        std::wstring unit;
        bool lengthsCompare;
    } rows[] = {
        {"MR_small with its pixel spacing", onMr, mrView, L"cm", true},
        {"MR_small without pixel spacing", onPixels, pixelView, L"px", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CMeasurementValueRatio ratio;
        Pick(ratio, Region(a, first), Region(row.region, row.view));
        const Region& regionA = ratio.GetRegionA();
        const Region& regionB = ratio.GetRegionB();
        ASSERT_TRUE(regionA.statisticsValid);
        ASSERT_TRUE(regionB.statisticsValid);
        EXPECT_EQ(regionA.unitText, L"cm");
        EXPECT_EQ(regionB.unitText, row.unit);
        ASSERT_TRUE(regionB.units);
        EXPECT_FALSE(regionB.units->GetRescaleTypeUnit().IsSet()) << "MR values have no unit";
        EXPECT_FALSE(regionB.units->GetUnitsUnit().IsSet());
        // The loop runs from area to perimeter and relies on the keys between them being
        // consecutive; the second loop does the same from minimum to deviation.
        for (int statistic = measurements::kRegionAreaKey; statistic <= measurements::kRegionPerimeterKey;
             ++statistic) {
            const double valueA = GetMeasurementValue(regionA.statistics, statistic);
            const double valueB = GetMeasurementValue(regionB.statistics, statistic);
            ASSERT_GT(valueA, 0);
            ASSERT_GT(valueB, 0);
            // Both values are known to be positive here, so a missing ratio in the px row can come
            // from the differing units and from nothing else.
            EXPECT_EQ(ratio.GetRatio(statistic), row.lengthsCompare ? valueA / valueB : kNoRatio) << statistic;
        }
        for (int statistic = measurements::kRegionMinimumKey; statistic <= measurements::kRegionDeviationKey;
             ++statistic) {
            // B does have a value; the missing ratio is therefore due to setting Hounsfield units
            // against values without a unit.
            ASSERT_NE(GetMeasurementValue(regionB.statistics, statistic), kMissingMeasurementValue);
            EXPECT_EQ(ratio.GetRatio(statistic), kNoRatio) << statistic;
        }
        // Two MR regions: values without unit on both sides compare as they are.
        CMeasurementValueRatio plain;
        // Pairs the row's region with the other MR region, so the second row repeats the first
        // with the sides exchanged.
        Pick(plain, Region(row.region, row.view),
             Region(row.region == onMr ? onPixels : onMr, row.region == onMr ? pixelView : mrView));
        const double meanA = GetMeasurementValue(plain.GetRegionA().statistics, measurements::kRegionMeanKey);
        const double meanB = GetMeasurementValue(plain.GetRegionB().statistics, measurements::kRegionMeanKey);
        // Means closer than 1e-6 would be reported as exactly 1 and the quotient would go
        // untested, so a clear distance is required.
        ASSERT_GT(std::fabs(meanA - meanB), 1e-3);
        EXPECT_DOUBLE_EQ(plain.GetRatio(measurements::kRegionMeanKey), meanA / meanB);
        EXPECT_EQ(plain.GetRatio(measurements::kRegionAreaKey), kNoRatio) << "cm against px";
    }
}

// Uses the interface that the segments work with: GetSide hands out a region object with its view
// and plane, and SetSide finds the region again by that very object.
TEST_F(ValueRatio, TheSegmentsSeeTheRegionsTheirViewsAndPlanesAndMoveThem)
{
    CMeasurementValueRatio ratio;
    EXPECT_TRUE(ratio.IsClosed());
    ratio.Restart();
    ratio.AddRegion(Region(a, first));
    EXPECT_FALSE(ratio.IsClosed());

    // Side 0 is A and side 1 is B; an index beyond them yields an empty side. The copy taken here
    // keeps its region object, which is used again for moving A.
    const IValueRatio::Side sideA = ratio.GetSide(0);
    ASSERT_TRUE(sideA.region);
    EXPECT_EQ(sideA.view, static_cast<ISegmentView*>(first));
    EXPECT_TRUE(sideA.plane == views::GetImagePlane(*first));
    EXPECT_FALSE(ratio.GetSide(1).region);
    EXPECT_EQ(ratio.GetSide(1).view, nullptr);
    EXPECT_FALSE(ratio.GetSide(2).region);

    // Both views show CT_small, where the region lies; MR_small is another image.
    const ImagePtr mr = ImportFile("MR_small.dcm");
    ASSERT_TRUE(mr);
    CImageView* mrView = Show(mr, 2 * kCellSize);
    ASSERT_NE(mrView, nullptr);
    EXPECT_TRUE(sideA.region->AcceptsView(*first));
    EXPECT_TRUE(sideA.region->AcceptsView(*second));
    EXPECT_FALSE(sideA.region->AcceptsView(*mrView));

    ratio.SetSide(sideA.region, second);
    EXPECT_EQ(ratio.GetRegionA().view, second);
    EXPECT_EQ(ratio.GetSide(0).region, sideA.region) << "the same region, moved";

    // A region object the ratio does not hold changes nothing.
    CMeasurementValueRatio other;
    other.Restart();
    other.AddRegion(Region(b, first));
    // The null view would empty a region if it were matched, so A staying put shows that a region
    // object from another ratio is turned away.
    ratio.SetSide(other.GetSide(0).region, nullptr);
    EXPECT_EQ(ratio.GetRegionA().measurement, a);

    ::SetCursorPos(10, 10);
    ratio.AddRegion(Region(b, first));
    EXPECT_FALSE(ratio.IsClosed());
    // A null view costs the region its measurement too. B is still held at this point, so the
    // ratio goes on until the next call empties B as well.
    ratio.SetSide(ratio.GetSide(0).region, nullptr);
    EXPECT_FALSE(ratio.GetRegionA().measurement) << "A lost its view and its measurement";
    EXPECT_FALSE(ratio.IsClosed()) << "B still follows its measurement";
    ratio.SetSide(ratio.GetSide(1).region, nullptr);
    EXPECT_TRUE(ratio.IsClosed());
    // The second ratio was left with A alone and opened no window, so the one recorded close
    // belongs to the ratio under test.
    EXPECT_EQ(windows.closed.size(), 1u) << "the ratio stopped";
}

}
