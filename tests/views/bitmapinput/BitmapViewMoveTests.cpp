// The moves of a bitmap view by action code, injected through the thread's mouse hook: the zoom
// drag grows the zoom by 1.009^|dy| - 1 a pixel upwards and shrinks it as much downwards, cut to
// three decimals and clamped; the pan drag moves the pan against the mouse; with no tool, the
// mouse entering the manual shutter switches to the shutter hover, and in the shutter tools the
// tracker goes once the mouse leaves the shutter.
#include "tests/views/bitmapinput/BitmapInputScene.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace bitmapinputtest;

TEST(BitmapViewZoomDrag, TheZoomOfAVerticalDragIsCutToThreeDecimalsAndClamped)
{
    // 1.009^100 = 2.44970..., 1.009^50 = 1.56514...
    struct Case {
        double start;
        int dy;
        double expected;
    };
    const Case cases[] = {
        {1.0, -100, 2.449}, // 100 pixels up
        {1.0, 100, 0.5},    // 1 - 1.4497: below the minimum
        {2.0, 50, 1.434},   // 2 - 0.56514
        {2.0, -50, 2.565},  // 2 + 0.56514
        {15.0, -100, 16.0}, // above the maximum
        {1.0, -1000000, 16.0}, {1.0, 1000000, 0.5}, {1.0, std::numeric_limits<int>::min() + 1, 16.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        EXPECT_DOUBLE_EQ(CBitmapView::DragZoom(c.start, c.dy, 0.5, 16.0), c.expected);
    }
}

TEST(BitmapViewZoomDrag, AnInjectedDragAHundredPixelsUpAndDownFromOne)
{
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    ASSERT_TRUE(scene.BuildGraph());
    scene.SetAction(frames::VM_ACTIVE_ZOOM);
    const POINT press{150, 150};
    scene.view.PressZoomAt(press, 1.0);
    scene.Move(press); // the view becomes the thread's current view
    scene.Move(POINT{150, 50});
    scene.Move(POINT{150, 250});
    ASSERT_EQ(scene.view.dragZooms.size(), 2u);
    EXPECT_DOUBLE_EQ(scene.view.dragZooms[0], 2.449);
    EXPECT_DOUBLE_EQ(scene.view.dragZooms[1], 0.5);

    // A move along the press row changes nothing.
    scene.Move(POINT{180, 150});
    EXPECT_EQ(scene.view.dragZooms.size(), 2u);
}

TEST(BitmapViewPanDrag, TheDragFromThePressMovesThePanByTheLongerSideOfTheView)
{
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    ASSERT_TRUE(scene.BuildGraph());
    scene.view.zoom = 2.0;
    scene.SetAction(frames::VM_ACTIVE_MOVE);
    const POINT press{150, 150};
    scene.view.PressPanAt(press, zolib::Point2{0.25, -0.5});
    scene.Move(press);
    // The 100 x 50 image is wider than the 300 x 300 view: one pan unit is 300 pixels at zoom
    // 1, 600 at zoom 2, and the pan moves against the mouse.
    scene.Move(POINT{180, 90});
    ASSERT_EQ(scene.view.pans.size(), 1u);
    EXPECT_DOUBLE_EQ(scene.view.pans[0].x, 0.25 - 30.0 / 600);
    EXPECT_DOUBLE_EQ(scene.view.pans[0].y, -0.5 + 60.0 / 600);
}

TEST(BitmapViewProbeDrag, TheProbeFollowsEachPointOfTheMouse)
{
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    ASSERT_TRUE(scene.BuildGraph());
    scene.SetAction(frames::VM_ACTIVE_PROBE);
    scene.Move(POINT{150, 150});
    scene.services.probeTracks.clear();
    scene.Move(POINT{180, 90});
    scene.Move(POINT{40, 220});
    ASSERT_EQ(scene.services.probeTracks.size(), 2u);
    EXPECT_EQ(scene.services.probeTracks[0].x, 180);
    EXPECT_EQ(scene.services.probeTracks[0].y, 90);
    EXPECT_EQ(scene.services.probeTracks[1].x, 40);
    EXPECT_EQ(scene.services.probeTracks[1].y, 220);
}

TEST(BitmapViewShutterHover, TheMouseEnteringTheShutterWithNoToolSwitchesToTheHover)
{
    struct Case {
        const char* name;
        int shutterType;
        bool measurementHit;
        bool hover;
    };
    const Case cases[] = {
        {"rectangular shutter", 1, false, true},
        {"elliptic shutter", 2, false, true},
        {"no shutter", 0, false, false},
        {"a measurement under the mouse", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapInputScene scene;
        ASSERT_TRUE(scene.Ready());
        ASSERT_TRUE(scene.BuildGraph());
        scene.view.SetManualShutterFields(c.shutterType, zolib::Point2{0.0, 0.0}, zolib::Point2{1.0, 1.0});
        RECT shutter{};
        ASSERT_TRUE(scene.view.GetShutterRect(shutter, nullptr));
        scene.services.measurementHit = c.measurementHit;
        scene.SetAction(0);
        scene.Move(POINT{2, 2});
        scene.Move(POINT{1, 1});
        EXPECT_EQ(scene.Action(), 0);
        scene.Move(POINT{(shutter.left + shutter.right) / 2, (shutter.top + shutter.bottom) / 2});
        EXPECT_EQ(scene.Action(), c.hover ? frames::VM_SHUTTER_HI : 0);
        EXPECT_EQ(scene.view.ShutterTracker() != nullptr, c.hover);
        if (!c.hover)
            continue;
        // The tracker lies over the shutter; leaving the shutter drops it and the hover.
        EXPECT_EQ(scene.services.trackerRect.left, shutter.left);
        EXPECT_EQ(scene.services.trackerRect.bottom, shutter.bottom);
        scene.Move(POINT{shutter.left + 5, shutter.top - 5});
        EXPECT_EQ(scene.Action(), 0);
        EXPECT_EQ(scene.view.ShutterTracker(), nullptr);
        EXPECT_EQ(scene.services.trackersDestroyed, 1);
    }
}

// With the measuring tool chosen and no button held, a move shows the measurement under the
// pointer only while the value ratio collects its regions: its click takes what the hover picked.
// Any other measuring move leaves the measurements alone; the drag of a measurement always hovers.
TEST(BitmapViewMeasureHover, AMoveWithTheMeasuringToolPicksOnlyForTheValueRatio)
{
    struct Case {
        const char* name;
        int action;
        bool valueRatioActive;
        bool hovers;
    };
    const Case cases[] = {
        {"measuring, no value ratio", frames::VM_MEASURE, false, false},
        {"measuring, value ratio collecting", frames::VM_MEASURE, true, true},
        {"dragging a measurement", frames::VM_ACTIVE_MEASURE, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapInputScene scene;
        ASSERT_TRUE(scene.Ready());
        ASSERT_TRUE(scene.BuildGraph());
        scene.services.valueRatioActive = c.valueRatioActive;
        scene.SetAction(c.action);
        scene.Move(POINT{40, 40}); // the view becomes the thread's current view
        scene.services.measurementHovers.clear();
        scene.Move(POINT{60, 50});
        ASSERT_EQ(scene.services.measurementHovers.size(), c.hovers ? 1u : 0u);
        if (c.hovers) {
            EXPECT_EQ(scene.services.measurementHovers.back().x, 60);
        }
    }
}
// The click that picks a region of the value ratio is a whole action: its release goes back to
// the measuring tool, and the next move picks again for the other region. Any other measuring
// click keeps the drag: a measurement of several clicks follows the mouse to its next point.
TEST(BitmapViewMeasureHover, OnlyTheValueRatiosPickingClickReturnsToTheMeasuringTool)
{
    struct Case {
        const char* name;
        bool valueRatioActive;
        int afterRelease;
    };
    const Case cases[] = {
        {"value ratio collecting", true, frames::VM_MEASURE},
        {"a measurement being made", false, frames::VM_ACTIVE_MEASURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapInputScene scene;
        ASSERT_TRUE(scene.Ready());
        ASSERT_TRUE(scene.BuildGraph());
        scene.services.valueRatioActive = c.valueRatioActive;
        scene.SetAction(frames::VM_MEASURE);
        scene.Move(POINT{40, 40});
        scene.view.RecomputeAction(frames::VM_ACTIVE_MEASURE, POINT{40, 40}); // as the press leaves it
        scene.view.DispatchButtonUpAction(WM_LBUTTONUP, 0, POINT{40, 40});
        EXPECT_EQ(scene.Action(), c.afterRelease);
        // Either way the next move reaches the measurements: as a pick or as the drag.
        scene.services.measurementHovers.clear();
        scene.Move(POINT{90, 60});
        ASSERT_EQ(scene.services.measurementHovers.size(), 1u);
        EXPECT_EQ(scene.services.measurementHovers[0].x, 90);
    }
}
}
