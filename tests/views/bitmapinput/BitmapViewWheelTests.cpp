// The wheel of a bitmap view: Ctrl zooms the selected view by 8 % a notch within the zoom limits,
// for every signed 16-bit delta; the frame's wheel-blocking flag swallows the wheel, and without
// Ctrl, with Shift or in another pane's view the base wheel runs.
#include "tests/views/bitmapinput/BitmapInputScene.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace bitmapinputtest;

LRESULT SendWheel(CWnd& view, UINT flags, int delta)
{
    // The delta is the high word of wParam, the keys the low word; the point is in screen terms.
    const auto packed = static_cast<WORD>(static_cast<std::int16_t>(delta));
    const auto wParam = static_cast<WPARAM>((static_cast<DWORD>(packed) << 16) | (flags & 0xffff));
    const auto lParam = static_cast<LPARAM>((static_cast<DWORD>(kViewOrigin.y + 150) << 16) | (kViewOrigin.x + 150));
    return view.SendMessage(WM_MOUSEWHEEL, wParam, lParam);
}

TEST(BitmapViewWheel, OneInjectedCtrlNotchAtZoomOneGivesOnePointZeroEight)
{
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    scene.view.zoom = 1.0;
    scene.Key(VK_CONTROL, true);
    scene.Wheel(POINT{150, 150}, 120);
    scene.Key(VK_CONTROL, false);
    ASSERT_EQ(scene.view.wheelZooms.size(), 1u);
    EXPECT_DOUBLE_EQ(scene.view.wheelZooms[0], 1.08);
    EXPECT_EQ(scene.services.wheelsMarked, 1);
}

TEST(BitmapViewWheel, EverySignedSixteenBitDeltaZoomsWithinTheLimits)
{
    // z' = z + (delta * z / 120) * 0.08, clamped to [0.5, 16]; at z = 1 that is 1 + delta / 1500.
    struct Case {
        double zoom;
        int delta;
        double expected;
    };
    const Case cases[] = {
        {1.0, -32768, 0.5}, // 1 - 21.85: the minimum
        {1.0, -1500, 0.5},  // exactly 0, below the minimum
        {1.0, -120, 0.92},  //
        {1.0, -1, 1.0 - 1.0 / 1500},
        {1.0, 0, 1.0}, //
        {1.0, 1, 1.0 + 1.0 / 1500},
        {1.0, 120, 1.08},   //
        {1.0, 32767, 16.0}, // 22.84: the maximum
        {0.5, -120, 0.5},   // 0.46 stays at the limit
        {2.0, 240, 2.32},   // two notches at once: 2 + 2 * 2 * 0.08
        {15.0, 120, 16.0},  // 16.2 stays at the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        BitmapInputScene scene;
        ASSERT_TRUE(scene.Ready());
        scene.view.zoom = c.zoom;
        EXPECT_EQ(SendWheel(scene.view, MK_CONTROL, c.delta), TRUE);
        ASSERT_EQ(scene.view.wheelZooms.size(), 1u);
        EXPECT_NEAR(scene.view.wheelZooms[0], c.expected, 1e-12);
    }
}

TEST(BitmapViewWheel, ZoomsOnlyTheSelectedViewWithCtrlAloneAndNotWhileBlocked)
{
    struct Case {
        const char* name;
        UINT flags;
        bool blocked;
        bool selected;
    };
    const Case cases[] = {
        {"no modifier", 0, false, true},
        {"Ctrl and Shift", MK_CONTROL | MK_SHIFT, false, true},
        {"wheel blocked by the frame", MK_CONTROL, true, true},
        {"not the selected view", MK_CONTROL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapInputScene scene;
        ASSERT_TRUE(scene.Ready());
        scene.frame->SetWheelBlocked(c.blocked);
        if (!c.selected) {
            ASSERT_TRUE(scene.pane.SelectView(-1));
        }
        scene.view.GiveWandRegion();
        EXPECT_EQ(SendWheel(scene.view, c.flags, 120), TRUE);
        EXPECT_TRUE(scene.view.wheelZooms.empty());
        // The selected view's wand region goes with any wheel it hears.
        EXPECT_EQ(scene.view.HasWandRegion(), c.blocked || !c.selected);
        EXPECT_EQ(scene.services.wheelsMarked, c.blocked || !c.selected ? 0 : 1);
    }
}

TEST(BitmapViewWheel, ZoomingDropsTheShutterTrackerAndLeavesTheShutterTool)
{
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    ASSERT_TRUE(scene.BuildGraph());
    scene.view.SetManualShutterFields(1, zolib::Point2{0.25, 0.25}, zolib::Point2{0.75, 0.75});
    scene.view.SetCurrentAction(frames::VM_SHUTTER_RECTANGLE, false);
    ASSERT_NE(scene.view.ShutterTracker(), nullptr);
    EXPECT_EQ(SendWheel(scene.view, MK_CONTROL, 120), TRUE);
    EXPECT_EQ(scene.view.ShutterTracker(), nullptr);
    EXPECT_EQ(scene.services.trackersDestroyed, 1);
    EXPECT_EQ(scene.Action(), 0);
}

}
