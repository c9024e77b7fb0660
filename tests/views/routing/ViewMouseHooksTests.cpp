// The thread's hooks: mouse moves reach the current view (the stale ones dropped while moves are
// coalesced), function keys become preset commands, lone modifiers become notifications, the
// leave timer notices the mouse leaving, and one set of hooks per thread.
#include "tests/views/routing/RoutingScene.h"

#include "platform/resources/ResourceIdentifiers.h"

namespace {

using routingtest::CountOf;
using routingtest::RoutingScene;

// Sets the thread's coalescing either way while it lives: an image view's action code leaves it
// as that action wants, so a case never trusts what an earlier test left.
class MoveCoalescing {
public:
    explicit MoveCoalescing(bool on) : m_previous(CBaseView::IsMouseMoveCoalescing())
    {
        CBaseView::SetMouseMoveCoalescing(on);
    }
    ~MoveCoalescing() { CBaseView::SetMouseMoveCoalescing(m_previous); }
    MoveCoalescing(const MoveCoalescing&) = delete;
    MoveCoalescing& operator=(const MoveCoalescing&) = delete;

private:
    const bool m_previous;
};

std::vector<LONG> XsOf(const std::vector<POINT>& points)
{
    std::vector<LONG> xs;
    xs.reserve(points.size());
    for (const POINT& point : points)
        xs.push_back(point.x);
    return xs;
}

TEST(ViewMouseHooks, CoalescingKeepsAMoveOnlyWhenAFreshKeyPressWaitsBeforeTheNextMouseMessage)
{
    // The queue folds a move into the move right before it for the same window; something
    // between them keeps both queued.
    enum class Between { MoveElsewhere, FreshKeyPress, RepeatedKeyPress };
    const struct Case {
        const char* name;
        bool coalescing;
        Between between;
        bool keyAfterLast;            // a fresh key press queued after the last move
        std::vector<LONG> dispatched; // the x of each mouse message the view got
    } cases[] = {
        // A move over the frame beside the view goes to the current view as well.
        {"without coalescing every move", false, Between::MoveElsewhere, false, {20, -5, 30}},
        // The frame's move is stale too: the later move goes to a child of the frame.
        {"with coalescing only the last", true, Between::MoveElsewhere, false, {30}},
        {"a fresh key press between them keeps both", true, Between::FreshKeyPress, false, {20, 30}},
        {"an auto-repeated key press drops the first", true, Between::RepeatedKeyPress, false, {30}},
        // The key waits behind the later move: it does not need the earlier ones.
        {"a key press after the later move drops the earlier ones", true, Between::MoveElsewhere, true, {30}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RoutingScene scene;
        ASSERT_TRUE(scene.Ready());
        scene.view.SetCurrentView();
        // The leave check has a test of its own: here its 20 ms timer, due on a loaded machine
        // while the moves wait, would let the view go while the pointer stands outside it.
        ::KillTimer(nullptr, GetViewLeaveTimerId());
        const MoveCoalescing coalescing(test.coalescing);
        if (test.between == Between::RepeatedKeyPress) {
            scene.Key('A', true);
            RoutingScene::Pump();
        }
        scene.Move({20, 20});
        if (test.between == Between::MoveElsewhere)
            scene.Move({-5, 20});
        else
            scene.Key('A', true, test.between == Between::RepeatedKeyPress);
        scene.Move({30, 20});
        if (test.keyAfterLast)
            scene.Key('B', true);
        RoutingScene::Pump();
        EXPECT_EQ(XsOf(scene.view.moves), test.dispatched);
        if (test.keyAfterLast)
            scene.Key('B', false);
        scene.Key('A', false);
        RoutingScene::Pump();
    }
}

TEST(ViewMouseHooks, FunctionKeysSendTheirPresetCommandOnceAndNoneWithAlt)
{
    const struct Case {
        const char* name;
        bool alt;
        bool coalescedMoves;
        long presetCommands;
    } cases[] = {
        {"F5 alone", false, false, 1},
        {"F5 while queued moves are coalesced", false, true, 1},
        {"Alt+F5", true, false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RoutingScene scene;
        ASSERT_TRUE(scene.Ready());
        scene.view.SetCurrentView();
        const MoveCoalescing coalescing(true);
        if (test.alt)
            scene.Key(VK_LMENU, true);
        if (test.coalescedMoves)
            scene.Move({20, 20});
        scene.Key(VK_F5, true);
        if (test.coalescedMoves)
            scene.Move({30, 20});
        scene.Key(VK_F5, false);
        if (test.alt)
            scene.Key(VK_LMENU, false);
        RoutingScene::Pump();
        EXPECT_EQ(CountOf(scene.frame.commands, ID_WL_PRESET_F5), test.presetCommands);
        EXPECT_EQ(scene.frame.commands.size(), static_cast<std::size_t>(test.presetCommands));
        if (test.coalescedMoves) { // the fresh press keeps the first move
            EXPECT_EQ(XsOf(scene.view.moves), (std::vector<LONG>{20, 30}));
        }
    }
}

TEST(ViewMouseHooks, DeleteHeldAloneSendsTheDeleteCommandWhileAViewHasTheFocus)
{
    const struct Case {
        const char* name;
        bool letterHeld; // a key with a higher code than Delete's
        bool focusInView;
        long deletes;
    } cases[] = {
        {"Delete alone", false, true, 1},
        {"Delete beside a letter", true, true, 0},
        {"the focus elsewhere", false, false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RoutingScene scene;
        ASSERT_TRUE(scene.Ready());
        if (test.letterHeld)
            scene.Key('K', true);
        if (!test.focusInView)
            scene.frame.SetFocus();
        scene.Key(VK_DELETE, true);
        scene.Key(VK_DELETE, false);
        RoutingScene::Pump();
        EXPECT_EQ(CountOf(scene.frame.commands, ID_DELETE), test.deletes);
    }
}

TEST(ViewMouseHooks, FunctionKeysDoNothingWithoutAPaneWithASelectedView)
{
    RoutingScene scene;
    ASSERT_TRUE(scene.Ready());
    scene.frame.hasSelectedView = false;
    scene.Key(VK_F2, true);
    scene.Key(VK_F2, false);
    RoutingScene::Pump();
    EXPECT_TRUE(scene.frame.commands.empty());
}

TEST(ViewMouseHooks, ModifiersHeldAloneAreNotified)
{
    struct Stroke {
        UINT key;
        bool down;
    };
    const struct Case {
        const char* name;
        std::vector<Stroke> strokes;
        std::vector<int> notified;
    } cases[] = {
        {"Ctrl alone", {{VK_LCONTROL, true}}, {7}},
        {"Ctrl pressed and let go", {{VK_LCONTROL, true}, {VK_LCONTROL, false}}, {7, 8}},
        {"a letter while Ctrl is held", {{VK_LCONTROL, true}, {'K', true}}, {7, 8}},
        // Shift's code lies below Ctrl's: Ctrl stays alone, and Shift is not alone beside Ctrl.
        {"Shift while Ctrl is held", {{VK_LCONTROL, true}, {VK_LSHIFT, true}}, {7}},
        {"Shift alone and let go", {{VK_LSHIFT, true}, {VK_LSHIFT, false}}, {9, 10}},
        {"Escape alone and let go", {{VK_ESCAPE, true}, {VK_ESCAPE, false}}, {11, 12}},
        {"Escape while a letter is held", {{'K', true}, {VK_ESCAPE, true}}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RoutingScene scene;
        ASSERT_TRUE(scene.Ready());
        routingtest::KeyNotifications notifications;
        for (const Stroke& stroke : test.strokes)
            scene.Key(stroke.key, stroke.down);
        RoutingScene::Pump();
        EXPECT_EQ(notifications.codes, test.notified);
    }
}

// The two readings of the held keys differ where Alt is concerned: the key-state flags share 0x20
// between Alt and the first extra button, the hot-key dispatcher's bits give Alt a bit of its own
// and 0x20 to the Windows key.
TEST(ViewMouseHooks, KeyStateFlagsAndHotKeyModifiersOfTheHeldKeys)
{
    const struct Case {
        const char* name;
        std::vector<UINT> held;
        std::uint32_t flags;
        std::uint32_t modifiers;
    } cases[] = {
        {"nothing", {}, 0, 0},
        {"Alt alone", {VK_LMENU}, 0x20, 0x10},
        {"left Shift and right Ctrl", {VK_LSHIFT, VK_RCONTROL}, 0x0C, 0x0C},
        {"right Shift and left Ctrl", {VK_RSHIFT, VK_LCONTROL}, 0x0C, 0x0C},
        {"the left Windows key", {VK_LWIN}, 0, 0x20},
        {"Ctrl, Alt and the right Windows key", {VK_RCONTROL, VK_RMENU, VK_RWIN}, 0x28, 0x38},
        {"a letter", {'K'}, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RoutingScene scene;
        ASSERT_TRUE(scene.Ready());
        for (UINT key : test.held)
            scene.Key(key, true);
        RoutingScene::Pump();
        EXPECT_EQ(GetKeyStateFlags(), test.flags);
        EXPECT_EQ(GetHotKeyModifiers(), test.modifiers);
    }
}

TEST(ViewMouseHooks, TheLeaveTimerLetsTheViewGoOnceTheCursorIsElsewhere)
{
    RoutingScene scene;
    ASSERT_TRUE(scene.Ready());
    scene.view.SetCurrentView();
    ASSERT_NE(GetViewLeaveTimerId(), 0u);
    const auto tick = [] {
        MSG timer{nullptr, WM_TIMER, GetViewLeaveTimerId(), reinterpret_cast<LPARAM>(&ViewLeaveTimerProc), 0, {}};
        DispatchMessageW(&timer);
    };

    ASSERT_TRUE(SetCursorPos(routingtest::kViewOrigin.x + 50, routingtest::kViewOrigin.y + 50));
    tick();
    EXPECT_EQ(CBaseView::GetCurrentView(), &scene.view);
    EXPECT_EQ(scene.view.leaves, 0);

    ASSERT_TRUE(SetCursorPos(500, 400)); // over the frame, off the view
    tick();
    tick();
    EXPECT_EQ(CBaseView::GetCurrentView(), nullptr);
    EXPECT_EQ(scene.view.leaves, 1);
}

TEST(ViewMouseHooks, DestroyingTheCurrentViewClearsIt)
{
    RoutingScene scene;
    ASSERT_TRUE(scene.Ready());
    scene.view.SetCurrentView();
    ASSERT_TRUE(scene.view.IsCurrentView());
    ASSERT_TRUE(scene.view.DestroyWindow());
    EXPECT_FALSE(scene.view.IsCurrentView());
    EXPECT_EQ(CBaseView::GetCurrentView(), nullptr);
}

TEST(ViewMouseHooks, OneSetOfHooksPerThreadAndOneRemovalRemovesIt)
{
    RoutingScene scene; // installs once
    ASSERT_TRUE(scene.Ready());
    EXPECT_EQ(InstallViewMouseHooks(true), S_OK);
    const UINT_PTR timer = GetViewLeaveTimerId();
    scene.view.SetCurrentView();
    scene.Move({20, 20});
    scene.Key(VK_F3, true);
    scene.Key(VK_F3, false);
    RoutingScene::Pump();
    EXPECT_EQ(XsOf(scene.view.moves), (std::vector<LONG>{20}));
    EXPECT_EQ(CountOf(scene.frame.commands, ID_WL_PRESET_F3), 1);
    EXPECT_EQ(GetViewLeaveTimerId(), timer);

    EXPECT_EQ(InstallViewMouseHooks(false), S_OK);
    EXPECT_EQ(GetViewLeaveTimerId(), 0u);
    scene.Move({40, 20});
    scene.Key(VK_F3, true);
    scene.Key(VK_F3, false);
    RoutingScene::Pump();
    EXPECT_EQ(XsOf(scene.view.moves), (std::vector<LONG>{20}));
    EXPECT_EQ(CountOf(scene.frame.commands, ID_WL_PRESET_F3), 1);
}

TEST(ViewMouseHooks, FindsTheViewAtAScreenPoint)
{
    RoutingScene scene;
    ASSERT_TRUE(scene.Ready());
    EXPECT_EQ(FindViewAtPoint(POINT{routingtest::kViewOrigin.x + 5, routingtest::kViewOrigin.y + 5}), &scene.view);
    EXPECT_EQ(FindViewAtPoint(POINT{500, 400}), nullptr);
}

}
