// Presses and releases on a view: which handler they reach, the dead zone of a press-and-move,
// browsing through images, the touch-mode frame, and the mouse tools of the buttons' settings.
#include "tests/views/routing/RoutingScene.h"

#include "app/notify/MouseButtonActions.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/generic/ViewModes.h"
#include "frames/viewing/MagnifierSizing.h"
#include "settings/ViewToolSettings.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/views/drawers/QuietMouseDrawer.h"

namespace {

using platform::MouseButton;
using routingtest::CountOf;
using routingtest::RoutingScene;

// A stored setting for the test, forgotten with the cache afterwards.
class StoredSetting {
public:
    // The cache is reset after the write so that the next read takes the stored value and not one
    // cached earlier. Construct this before the RoutingScene it is meant for: the setting is then
    // in place for the whole life of the scene and is removed only after the scene is gone.
    StoredSetting(const wchar_t* entry, int value) : m_entry(entry)
    {
        EXPECT_TRUE(Profile::WriteInt(L"Settings", entry, value));
        Settings::ResetCache();
    }
    ~StoredSetting()
    {
        // The null value drops the entry. A value the entry had before the test was not saved by
        // the constructor and does not come back.
        Profile::WriteString(L"Settings", m_entry, nullptr);
        Settings::ResetCache();
    }
    // A copy would remove the entry when the first of the two objects died, while the other still
    // counted on it.
    StoredSetting(const StoredSetting&) = delete;
    StoredSetting& operator=(const StoredSetting&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const wchar_t* m_entry;
};

// A press only waits (VM_BUTTON) until the pointer is further from it than the dead zone, along
// either axis. With a dead zone of 2, moving from x = 50 to 52 is a distance of 2 and still waits,
// while 53 is a distance of 3 and starts browsing. A stored -5 acts as 0, so a single pixel is
// enough.
TEST(ViewButtonRouting, APressStartsTheLeftButtonsToolOnlyBeyondTheDeadZone)
{
    const struct Case {
        const char* name;
        int storedDeadZone; // below 0 counts as 0; 2 is the default
        POINT moveTo;       // from a press at (50, 50)
        int code;
    } cases[] = {
        {"2 pixels stay in the dead zone", 2, {52, 50}, frames::VM_BUTTON},
        {"3 pixels start the tool", 2, {53, 50}, frames::VM_ACTIVE_STACK},
        {"3 pixels down start it too", 2, {50, 53}, frames::VM_ACTIVE_STACK},
        {"a negative dead zone counts as none", -5, {51, 50}, frames::VM_ACTIVE_STACK},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StoredSetting deadZone(L"MouseButtonDeadZonePx", test.storedDeadZone);
        RoutingScene scene;
        ASSERT_TRUE(scene.Ready());
        scene.Move({50, 50});
        scene.Press(MouseButton::Left, {50, 50});
        RoutingScene::Pump();
        // Checked before the move, so that a tool started by the press itself is not mistaken for
        // one started by the movement.
        ASSERT_EQ(scene.ActionCode(), frames::VM_BUTTON);
        scene.Move(test.moveTo);
        RoutingScene::Pump();
        EXPECT_EQ(scene.ActionCode(), test.code);
        scene.Release(MouseButton::Left, test.moveTo);
        RoutingScene::Pump();
        // The release ends whatever the press began, and the view lets the mouse go.
        EXPECT_EQ(scene.ActionCode(), 0);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(scene.view.HeldButtons(), 0u);
    }
}

// The right button goes down first and the left one joins it. The moves end 20 and 40 pixels away
// on both axes, far beyond the default dead zone of 2, yet neither button's tool starts.
TEST(ViewButtonRouting, RightAndLeftPressedTogetherStartNothing)
{
    RoutingScene scene;
    ASSERT_TRUE(scene.Ready());
    scene.Move({50, 50});
    scene.Press(MouseButton::Right, {50, 50});
    scene.Press(MouseButton::Left, {50, 50});
    scene.Move({70, 70});
    scene.Move({90, 90});
    RoutingScene::Pump();
    EXPECT_EQ(scene.ActionCode(), frames::VM_BUTTON);
    // Only the first press is recorded as held; the left press that came during it adds no bit.
    EXPECT_EQ(scene.view.HeldButtons(), static_cast<std::uint32_t>(MK_RBUTTON));
    scene.Release(MouseButton::Left, {90, 90});
    scene.Release(MouseButton::Right, {90, 90});
    RoutingScene::Pump();
}

// The move of 10 pixels on both axes is the same in both cases and exceeds the default dead zone,
// so the kind of frame alone decides. In the main frame the tool runs and the view holds the
// capture; in the touch-mode frame the press stays at VM_BUTTON without capture until the release
// clears it.
TEST(ViewButtonRouting, TheRightButtonStartsItsToolExceptInATouchModeFrame)
{
    const struct Case {
        const char* name;
        int frameKind;
        int codeAfterMove;
        bool captured;
    } cases[] = {
        // "RightButton" is window/level by default.
        {"main frame", frames::kMainFrameKind, frames::VM_ACTIVE_GRAY, true},
        {"touch-mode frame", frames::kTouchModeFrameKind, frames::VM_BUTTON, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RoutingScene scene(test.frameKind);
        ASSERT_TRUE(scene.Ready());
        scene.Move({50, 50});
        scene.Press(MouseButton::Right, {50, 50});
        scene.Move({60, 60});
        RoutingScene::Pump();
        EXPECT_EQ(scene.ActionCode(), test.codeAfterMove);
        EXPECT_EQ(GetCapture() == scene.view.GetSafeHwnd(), test.captured);
        scene.Release(MouseButton::Right, {60, 60});
        RoutingScene::Pump();
        EXPECT_EQ(scene.ActionCode(), 0);
        // The tool that ran ends with the release; a press the frame refused releases nothing.
        EXPECT_EQ(scene.view.contextCommands, 0);
    }
}

// With no movement the right button's tool never starts, so the release counts as a click and runs
// the context command once. VM_BUTTON covers the frame's mode only while the button is down;
// afterwards the action code is the frame's mode again, also when that mode is 0.
TEST(ViewButtonRouting, ARightClickWithoutMovingOpensTheContextMenuInTheModeItInterrupted)
{
    for (const int mode : {0, frames::VM_MOVE, frames::VM_ZOOM}) {
        SCOPED_TRACE(mode);
        RoutingScene scene;
        ASSERT_TRUE(scene.Ready());
        scene.frame.SetFrameViewMode(mode);
        scene.Move({50, 50});
        scene.Press(MouseButton::Right, {50, 50});
        RoutingScene::Pump();
        EXPECT_EQ(scene.ActionCode(), frames::VM_BUTTON);
        scene.Release(MouseButton::Right, {50, 50});
        RoutingScene::Pump();
        EXPECT_EQ(scene.view.contextCommands, 1);
        EXPECT_EQ(scene.ActionCode(), mode);
    }
}

// In window/level mode the press starts the drag at once, with no dead zone to cross. The drag
// must end as soon as the view loses the capture, because the button's release may then never
// reach the view.
TEST(ViewButtonRouting, ADragWhoseCaptureIsTakenAwayEnds)
{
    const struct Case {
        const char* name;
        bool toOtherWindow; // else the capture is released with no window taking it
    } cases[] = {
        {"another window takes the mouse", true},
        {"the mouse is let go", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RoutingScene scene;
        ASSERT_TRUE(scene.Ready());
        scene.frame.SetFrameViewMode(frames::VM_GRAY);
        scene.Move({50, 50});
        scene.Press(MouseButton::Left, {50, 50});
        RoutingScene::Pump();
        ASSERT_EQ(scene.ActionCode(), frames::VM_ACTIVE_GRAY);
        ASSERT_EQ(GetCapture(), scene.view.GetSafeHwnd());
        // Both calls tell the losing window by a sent WM_CAPTURECHANGED, not a queued one, so the
        // checks below need no pump.
        if (test.toOtherWindow)
            SetCapture(scene.frame.GetSafeHwnd());
        else
            ReleaseCapture();
        // The release goes elsewhere: the view must not stay in the drag without a button.
        EXPECT_EQ(scene.ActionCode(), frames::VM_GRAY);
        EXPECT_EQ(scene.view.HeldButtons(), 0u);
        // In the first case the frame still holds the capture here and would also receive the
        // press that follows.
        ReleaseCapture();
        // The view covers 200 by 100 pixels, so (300, 300) lies outside it but inside the frame:
        // the view does not see this release.
        scene.Release(MouseButton::Left, {300, 300});
        RoutingScene::Pump();
        EXPECT_EQ(scene.ActionCode(), frames::VM_GRAY);
        // The next press starts a drag again.
        scene.Press(MouseButton::Left, {50, 50});
        RoutingScene::Pump();
        EXPECT_EQ(scene.ActionCode(), frames::VM_ACTIVE_GRAY);
        scene.Release(MouseButton::Left, {50, 50});
        RoutingScene::Pump();
        EXPECT_EQ(scene.ActionCode(), frames::VM_GRAY);
    }
}

// The distance moved is divided by the sensitivity to give the number of images: 10 pixels down
// make 10 / 2 = 5 steps by default. With 0 or -3 stored the divisor is 1, and the same movement
// makes 10 steps.
TEST(ViewButtonRouting, BrowsingStepsTheImagesByTheSensitivity)
{
    const struct Case {
        const char* name;
        int storedSensitivity; // below 1 counts as 1; 2 is the default
        int steps;
    } cases[] = {
        {"default sensitivity", 2, 5},
        {"sensitivity 0 counts as 1", 0, 10},
        {"negative sensitivity counts as 1", -3, 10},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StoredSetting sensitivity(L"MouseMoveSensitivityPx", test.storedSensitivity);
        RoutingScene scene;
        ASSERT_TRUE(scene.Ready());
        scene.Move({50, 50});
        scene.Press(MouseButton::Left, {50, 50});
        scene.Move({50, 40}); // starts browsing (the left button's default tool) at (50, 40)
        // The first move is handled on its own, so that browsing has begun at (50, 40) before the
        // next move is measured from there.
        RoutingScene::Pump();
        scene.Move({50, 50});
        RoutingScene::Pump();
        ASSERT_EQ(scene.ActionCode(), frames::VM_ACTIVE_STACK);
        // A single entry shows that the move which started browsing did not step the images
        // itself. The assertion also guards the index below.
        ASSERT_EQ(scene.frame.steps.size(), 1u);
        EXPECT_EQ(scene.frame.steps[0].delta, test.steps);
        EXPECT_EQ(scene.frame.steps[0].mode, 3); // vertical
        scene.Release(MouseButton::Left, {50, 50});
        RoutingScene::Pump();
    }
}

// Once a direction is set, the movement along the other axis must exceed 3 * 2 = 6 pixels and also
// be the larger of the two. So (7, 0) turns vertical into horizontal, but (7, 8) does not, since 8
// down outweighs 7 across. The sign does not matter: -7 counts as 7. While undecided, one pixel
// along an allowed axis is enough.
TEST(ViewButtonRouting, BrowseDirectionSwitchesOnlyBeyondThreeDeadZones)
{
    constexpr int kDeadZone = 2;
    const struct Case {
        const char* name;
        // 0 is undecided, 1 vertical and 2 horizontal; `next` uses the same values.
        int direction;
        int dx;
        int dy;
        // These two say along which axes browsing is allowed. A forbidden axis is not chosen
        // however far the pointer moves along it, as the case with 40 pixels across shows.
        bool vertical;
        bool horizontal;
        int next;
        // Also true when an undecided direction is settled for the first time, not only for a
        // change between the two axes.
        bool switched;
    } cases[] = {
        {"vertical keeps 6 pixels across", 1, 6, 0, true, true, 1, false},
        {"vertical switches after 7 across", 1, 7, 0, true, true, 2, true},
        {"the larger axis alone counts", 1, 7, 8, true, true, 1, false},
        {"no horizontal axis, no switch", 1, 40, 0, true, false, 1, false},
        {"horizontal switches after 7 down", 2, 0, -7, true, true, 1, true},
        {"undecided goes vertical first", 0, 0, 1, true, true, 1, true},
        {"undecided goes horizontal when it may not go vertical", 0, 1, 0, false, true, 2, true},
        {"undecided stays without a movement along an allowed axis", 0, 0, 5, false, true, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        bool switched = false;
        EXPECT_EQ(CBaseView::NextBrowseDirection(test.direction, test.dx, test.dy, test.vertical, test.horizontal,
                                                 kDeadZone, switched),
                  test.next);
        EXPECT_EQ(switched, test.switched);
    }
}

// Settings 1 to 7 name a tool; -1, 0 and 8 test the values just outside that range and must give
// null. The two window/level tools (4 and 5) have release handlers of their own, while the other
// five share one.
TEST(ViewButtonRouting, TheButtonsToolsMapToTheBaseHandlers)
{
    using Run = void (CBaseView::*)(UINT, POINT);
    const struct Case {
        int setting;
        Run down; // null: no tool
        Run up;
    } cases[] = {
        {-1, nullptr, nullptr},
        {0, nullptr, nullptr},
        {1, &CBaseView::OnPanButtonDown, &CBaseView::OnSharedButtonUp},
        {2, &CBaseView::OnZoomButtonDown, &CBaseView::OnSharedButtonUp},
        {3, &CBaseView::OnRotateButtonDown, &CBaseView::OnSharedButtonUp},
        {4, &CBaseView::OnWindowLevelButtonDown, &CBaseView::OnWindowLevelButtonUp},
        {5, &CBaseView::OnWindowLevelRectButtonDown, &CBaseView::OnWindowLevelRectButtonUp},
        {6, &CBaseView::OnMagnifyButtonDown, &CBaseView::OnSharedButtonUp},
        {7, &CBaseView::OnStackButtonDown, &CBaseView::OnSharedButtonUp},
        {8, nullptr, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.setting);
        const MouseButtonAction* tool = CBaseView::GetMouseTool(test.setting);
        // Compares only whether a tool exists with whether one is expected, so the rows without a
        // tool pass here and leave the loop body at the `continue`.
        ASSERT_EQ(tool != nullptr, test.down != nullptr);
        if (tool == nullptr)
            continue;
        const CBaseView::ButtonHandler* down = CBaseView::GetMouseToolDownHandler(*tool);
        const CBaseView::ButtonHandler* up = CBaseView::GetMouseToolUpHandler(*tool);
        ASSERT_NE(down, nullptr);
        ASSERT_NE(up, nullptr);
        EXPECT_TRUE(down->run == test.down);
        EXPECT_TRUE(up->run == test.up);
    }
}

// The button is still tracked as pressed although no tool belongs to it: the code stays VM_BUTTON
// over a move of 30 pixels on both axes and returns to 0 with the release.
TEST(ViewButtonRouting, AButtonSettingNamingNoToolStartsNothing)
{
    StoredSetting noTool(L"LeftButton", 0);
    RoutingScene scene;
    ASSERT_TRUE(scene.Ready());
    scene.Move({50, 50});
    scene.Press(MouseButton::Left, {50, 50});
    scene.Move({80, 80});
    RoutingScene::Pump();
    EXPECT_EQ(scene.ActionCode(), frames::VM_BUTTON);
    scene.Release(MouseButton::Left, {80, 80});
    RoutingScene::Pump();
    EXPECT_EQ(scene.ActionCode(), 0);
}

// The double click is sent straight to the view's window, so it is handled before SendMessage
// returns and nothing has to be pumped. Pan mode makes a press visible: if the double click goes
// on as a press, the code becomes VM_ACTIVE_MOVE at once, otherwise it stays VM_MOVE.
TEST(ViewButtonRouting, TheLeftDoubleClickSettingOfTheMainFrame)
{
    const struct Case {
        const char* name;
        int setting;
        long enlargeCommands;
        bool pressRuns; // the double click presses the button once more
    } cases[] = {
        {"1 ignores it", 1, 0, false},
        {"2 enlarges the view", 2, 1, false},
        {"any other value goes on as a press", 0, 0, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        StoredSetting doubleClick(L"LeftDoubleButton", test.setting);
        RoutingScene scene;
        ASSERT_TRUE(scene.Ready());
        scene.frame.SetFrameViewMode(frames::VM_MOVE);
        scene.view.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(50, 50));
        EXPECT_EQ(CountOf(scene.frame.commands, ID_REDUCE_ENLARGE_VIEW), test.enlargeCommands);
        EXPECT_EQ(scene.ActionCode(), test.pressRuns ? frames::VM_ACTIVE_MOVE : frames::VM_MOVE);
        // Sent in all three cases, so it also checks that a release with no drag behind it leaves
        // the mode alone.
        scene.view.SendMessage(WM_LBUTTONUP, 0, MAKELONG(50, 50));
        EXPECT_EQ(scene.ActionCode(), frames::VM_MOVE);
    }
}

// A container that answers every press as the test says and counts what it gets.
class PressDrawer final : public views::CDrawer, public drawertest::QuietMouseDrawer {
public:
    // The view takes ownership of the drawer, so presses are counted in a variable of the test,
    // which can read it without reaching into the view.
    PressDrawer(bool takesPresses, int& presses) : m_takes(takesPresses), m_presses(presses) {}
    std::wstring GetTypeName() const override { return L"PressDrawer"; }
    UINT OnLButtonDown(UINT, POINT) override
    {
        ++m_presses;
        // MOUSE_HANDLED ends the routing of the press at this drawer; 0 lets it go on to the view.
        return m_takes ? views::MOUSE_HANDLED : 0;
    }

private:
    const bool m_takes;
    int& m_presses;
};

// A press passes three stations: the hot drawer, then the view's RefusesPress, then the handler.
// The drawer sees it in every case. If it takes the press, the view is not even asked; if the view
// refuses, the handler does not run and the code stays VM_MOVE.
TEST(ViewButtonRouting, TheHotDrawerAndTheViewsRefusalComeBeforeTheHandler)
{
    const struct Case {
        const char* name;
        bool drawerTakes;
        bool viewRefuses;
        int code; // pan mode: the handler starts the pan drag
        bool refusalAsked;
    } cases[] = {
        {"the handler runs", false, false, frames::VM_ACTIVE_MOVE, true},
        {"the hot drawer takes the press", true, false, frames::VM_MOVE, false},
        {"the view refuses the press", false, true, frames::VM_MOVE, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RoutingScene scene;
        ASSERT_TRUE(scene.Ready());
        int presses = 0;
        scene.view.AddHotDrawer(std::make_unique<PressDrawer>(test.drawerTakes, presses));
        scene.view.refusesPresses = test.viewRefuses;
        scene.frame.SetFrameViewMode(frames::VM_MOVE);
        scene.view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(50, 50));
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(scene.ActionCode(), test.code);
        ASSERT_EQ(scene.view.refusalsAsked.size(), test.refusalAsked ? 1u : 0u);
        if (test.refusalAsked) { // the view is asked about the left button's dispatcher
            EXPECT_EQ(scene.view.refusalsAsked[0], CBaseView::DispatchButtonActionHandler());
        }
        scene.view.SendMessage(WM_LBUTTONUP, 0, MAKELONG(50, 50));
        EXPECT_EQ(scene.ActionCode(), frames::VM_MOVE);
    }
}

// No move is delivered between press and release. The press alone starts the drag in pan mode,
// unlike in mode 0, where it waits for the dead zone to be crossed.
TEST(ViewButtonRouting, APanPressInPanModeDragsAndEndsInPanMode)
{
    RoutingScene scene;
    ASSERT_TRUE(scene.Ready());
    scene.frame.SetFrameViewMode(frames::VM_MOVE);
    scene.Move({50, 50});
    scene.Press(MouseButton::Left, {50, 50});
    RoutingScene::Pump();
    EXPECT_EQ(scene.ActionCode(), frames::VM_ACTIVE_MOVE);
    scene.Release(MouseButton::Left, {60, 60});
    RoutingScene::Pump();
    EXPECT_EQ(scene.ActionCode(), frames::VM_MOVE);
}

// One notch with Ctrl raises the stored zoom by one kZoomStep, but only while the code is
// VM_ACTIVE_MAGNIFY; in plain VM_MAGNIFY the same wheel turn changes nothing.
TEST(ViewButtonRouting, TheWheelZoomsTheMagnifierWithCtrlWhileItFollowsTheView)
{
    const struct Case {
        const char* name;
        int code;
        UINT keys;
        double zoomSteps; // of the magnifier's zoom, one per notch
    } cases[] = {
        {"Ctrl", frames::VM_ACTIVE_MAGNIFY, MK_CONTROL, 1},
        // Shift resizes the magnifier, which does not keep Ctrl from zooming it.
        {"Ctrl and Shift", frames::VM_ACTIVE_MAGNIFY, MK_CONTROL | MK_SHIFT, 1},
        {"Shift", frames::VM_ACTIVE_MAGNIFY, MK_SHIFT, 0},
        {"no key", frames::VM_ACTIVE_MAGNIFY, 0, 0},
        {"Ctrl without the magnifier's drag", frames::VM_MAGNIFY, MK_CONTROL, 0},
    };
    // The frames make the program's magnifier; the stored zoom is put back afterwards.
    struct Magnifiers {
        // Member initialisers run before the constructor's body, so the zoom is read before the
        // services are installed.
        double stored = Settings::GetMagnifierZoom();
        Magnifiers() { SetBarsPaneServices(std::make_unique<DockingBarsPaneServices>()); }
        ~Magnifiers()
        {
            Settings::SetMagnifierZoom(stored);
            SetBarsPaneServices(nullptr);
        }
        Magnifiers(const Magnifiers&) = delete;
        Magnifiers& operator=(const Magnifiers&) = delete;
    } magnifiers;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case starts from the same known zoom; otherwise the step made by one case would
        // carry over into the next.
        Settings::SetMagnifierZoom(frames::magnifier::kSmallestZoom);
        RoutingScene scene;
        ASSERT_TRUE(scene.Ready());
        scene.frame.SetFrameViewMode(test.code);
        ASSERT_NE(scene.frame.GetMagnifierCursor(), nullptr);
        // The wheel message carries the keys in the low word and the turn in the high word, here
        // one notch forward. Its point is in screen coordinates, unlike that of the button
        // messages: (60, 60) is (50, 50) in the view, whose origin is at (10, 10). The answer is 1
        // even where the zoom does not change.
        EXPECT_EQ(scene.view.SendMessage(WM_MOUSEWHEEL, MAKELONG(test.keys, WHEEL_DELTA), MAKELONG(60, 60)), 1);
        EXPECT_DOUBLE_EQ(Settings::GetMagnifierZoom(),
                         frames::magnifier::kSmallestZoom + test.zoomSteps * frames::magnifier::kZoomStep);
    }
}
// A view whose context command closes it; it goes with its window.
class ClosingView final : public routingtest::RoutingView {
public:
    // The flag belongs to the test, because the object cannot be asked about its own deletion
    // afterwards.
    explicit ClosingView(bool& deleted) : m_deleted(deleted) {}
    ~ClosingView() override { m_deleted = true; }
    void OnContextCommand(POINT) override { DestroyWindow(); }

protected:
    void PostNcDestroy() override
    {
        routingtest::RoutingView::PostNcDestroy();
        // This must be the last statement, after the base class has finished with the object. It
        // also means that a ClosingView has to be created with `new` and must not be deleted by
        // its creator.
        delete this;
    }

private:
    bool& m_deleted;
};

TEST(ViewButtonRouting, AContextCommandThatClosesTheViewEndsTheRelease)
{
    RoutingScene scene;
    ASSERT_TRUE(scene.Ready());
    bool deleted = false;
    auto* closing = new ClosingView(deleted);
    // Placed at x = 300, clear of the scene's own view, which ends at x = 210.
    ASSERT_TRUE(closing->CreateEx(0, nullptr, L"Closing", WS_CHILD | WS_VISIBLE, 300, 10, 200, 100,
                                  scene.frame.GetSafeHwnd(), nullptr));
    // The handle is taken now because `closing` dangles once the release has been handled; the
    // checks at the end use only the handle and the flag.
    const HWND window = closing->GetSafeHwnd();
    SendMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELONG(50, 50));
    // The view must hold the capture here, or the last check, that nobody holds it, would prove
    // nothing about the release.
    ASSERT_EQ(GetCapture(), window);
    // The release runs the context command, which destroys the view with its window: nothing of
    // the view may be touched after it.
    SendMessageW(window, WM_RBUTTONUP, 0, MAKELONG(50, 50));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(GetCapture(), nullptr);
}
}
