// The actions of the configurable mouse buttons, the end of a measurement tool after one
// measurement, the right button's release ending one, the drag threshold, the drawers' repeat
// timer and a bitmap view's reactions to Ctrl, Shift and Escape held alone.
#include "app/notify/MouseButtonActions.h"
#include "platform/window/InputFunctions.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/views/cursors/CursorScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace cursortest;

// Checks the index, code and name of each entry through the view's static lookups, then the answer
// for indices outside the table.
TEST(MouseButtonActionTable, IndicesZeroToSevenNameTheirActionAndEightNamesNone)
{
    struct Case {
        int index;
        const wchar_t* name;
        // The action code, in the same numbering that SetAction uses in the tests below.
        std::uint32_t code;
    };
    const Case cases[] = {
        {0, L"(No action)", 0}, {1, L"Move", 4},          {2, L"Zoom", 8},
        {3, L"Rotate", 6},      {4, L"Window/Level", 12}, {5, L"Window/Level Rectangle", 14},
        {6, L"Magnify", 78},    {7, L"Stack", 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const MouseButtonAction* action = CBaseView::GetMouseAction(c.index);
        ASSERT_NE(action, nullptr);
        // The pointers themselves are compared: the view must hand out the table's own entry, not
        // a copy.
        EXPECT_EQ(action, GetMouseButtonAction(c.index));
        EXPECT_EQ(action->index, static_cast<std::uint32_t>(c.index));
        EXPECT_EQ(action->actionCode, c.code);
        // A starting text that no action has, so a lookup that leaves the string untouched is
        // noticed.
        std::wstring name = L"stale";
        CBaseView::GetMouseActionName(c.index, name);
        EXPECT_EQ(name, c.name);
    }
    // 8 is the first index past the end; -1 and 1000 cover a negative and a distant one.
    for (const int index : {8, -1, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(CBaseView::GetMouseAction(index), nullptr);
        std::wstring name = L"stale";
        CBaseView::GetMouseActionName(index, name);
        // An unknown index must clear the string, not merely leave it alone.
        EXPECT_TRUE(name.empty());
    }
}

// "SingleShotMeasurements" for one test, then removed again.
class SingleShot {
public:
    // The value is written before the cache is reset, so the next read of the setting finds the
    // new value and not a cached one.
    explicit SingleShot(bool on)
    {
        Profile::WriteInt(L"Settings", L"SingleShotMeasurements", on ? 1 : 0);
        Settings::ResetCache();
    }
    // The value is deleted rather than set to 0, because later tests such as EscapeAlone count on
    // the default, which is single shot.
    ~SingleShot()
    {
        Profile::DeleteValue(L"Settings", L"SingleShotMeasurements");
        Settings::ResetCache();
    }
    // A copy would remove the setting in its own destructor while the first object still needs it.
    SingleShot(const SingleShot&) = delete;
    SingleShot& operator=(const SingleShot&) = delete;
};

// Covers both the returned flag and the action the frame is left with, as these can differ: under
// action 4 the call returns true and yet the frame keeps 4.
TEST(ResetMeasurementAction, SingleShotLeavesTheToolAndOtherwiseTheToolStays)
{
    struct Case {
        const char* what;
        bool singleShot;
        int measurementType;
        int code;
        // Whether the manager still has an active measurement that belongs to this view.
        bool activeInView;
        // The expected return value of ResetMeasurementAction.
        bool left;
        int codeAfter;
    };
    // With repetition on, action 21 falls back to 20, but stays 21 while the view's own
    // measurement is running. Single shot turns both 20 and 21 into 0, and so does the value ratio
    // in either mode.
    const Case cases[] = {
        {"single shot after a distance", true, 1, 20, false, true, 0},
        {"single shot during its drag", true, 1, 21, false, true, 0},
        {"single shot under another tool", true, 1, 4, false, true, 4},
        {"repeated distances", false, 1, 20, false, false, 20},
        {"repeated distances, drag back to its start", false, 1, 21, false, false, 20},
        {"repeated distances, the view's own measurement still running", false, 1, 21, true, false, 21},
        {"the value ratio ends even when repeating", false, 16, 21, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the scene, so the setting is in force while the scene is built and is
        // removed only after the scene has gone.
        SingleShot singleShot(c.singleShot);
        CursorScene scene;
        ASSERT_TRUE(scene.MakeView());
        scene.measurements->measurementType = c.measurementType;
        scene.measurements->activeOwner = c.activeInView ? &scene.view : nullptr;
        scene.SetAction(c.code);
        EXPECT_EQ(scene.view.ResetMeasurementAction(), c.left);
        EXPECT_EQ(scene.Action(), c.codeAfter);
    }
}

// With no manager there is neither a tool type nor an active measurement to ask for, yet the drag
// action 21 must still return to 20 and the tool must stay.
TEST(ResetMeasurementAction, WithoutAManagerARepeatedDistanceToolReturnsToItsStart)
{
    SingleShot singleShot(false);
    CursorScene scene;
    ASSERT_TRUE(scene.MakeView());
    scene.measurements->hasManager = false;
    scene.SetAction(21);
    EXPECT_FALSE(scene.view.ResetMeasurementAction());
    EXPECT_EQ(scene.Action(), 20);
}

// Follows the latch through three stages: the first press acts, repeated calls while the key is
// held do nothing, and OnEscapeAloneEnded arms it again.
TEST(EscapeAlone, EndsTheMeasurementBeingDrawnOnceUntilEscapeIsReleased)
{
    CursorScene scene;
    ASSERT_TRUE(scene.MakeView());
    scene.SetAction(21);
    scene.measurements->activeOwner = &scene.view;

    scene.view.OnEscapeAlone(0, 0);
    EXPECT_EQ(scene.journal.calls, std::vector<std::string>{"end measurement of the view"});
    // Single shot (the default): the tool is left.
    EXPECT_EQ(scene.Action(), 0);
    // Counted by the override of CancelPolygonEdit in CursorTestView.
    EXPECT_EQ(scene.view.polygonEditsCancelled, 1);

    // Escape still held: a new measurement begun meanwhile stays, nothing else happens.
    scene.SetAction(21);
    scene.measurements->activeOwner = &scene.view;
    // Called twice, as a held key repeats; neither call may add to the journal or to the polygon
    // count.
    scene.view.OnEscapeAlone(0, 0);
    scene.view.OnEscapeAlone(0, 0);
    EXPECT_EQ(scene.journal.calls.size(), 1u);
    // The owner is still set, so the second measurement was not ended.
    EXPECT_EQ(scene.measurements->activeOwner, &scene.view);
    EXPECT_EQ(scene.Action(), 21);
    EXPECT_EQ(scene.view.polygonEditsCancelled, 1);

    // Released and pressed again: it ends that one.
    scene.view.OnEscapeAloneEnded(0, 0);
    // The action is still 21 and the owner still set from the held stage, so this press has a
    // measurement to end.
    scene.view.OnEscapeAlone(0, 0);
    EXPECT_EQ(scene.journal.calls.size(), 2u);
    EXPECT_EQ(scene.measurements->activeOwner, nullptr);
    EXPECT_EQ(scene.view.polygonEditsCancelled, 2);
}

TEST(EscapeAlone, ALockedOrForeignMeasurementOrTheValueRatioEndsOtherwise)
{
    struct Case {
        const char* what;
        // If false, the active measurement belongs to a second view.
        bool ownMeasurement;
        bool locked;
        bool valueRatio;
        bool hasManager;
        std::vector<std::string> calls;
        int codeAfter;
    };
    // A locked measurement is ended through a null view, hence "end measurement", and the tool is
    // left. In the other three rows the action stays 21; the value ratio only has its tool reset.
    const Case cases[] = {
        {"the view's locked measurement", true, true, false, true, {"end measurement"}, 0},
        {"another view's measurement", false, false, false, true, {}, 21},
        {"the value ratio collecting regions", false, false, true, true, {"reset tool"}, 21},
        {"no manager", true, false, true, false, {}, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CursorScene scene;
        ASSERT_TRUE(scene.MakeView());
        // This view never gets a window: only its address is needed, as the owner of a foreign
        // measurement.
        CursorTestView other;
        scene.SetAction(21);
        scene.measurements->activeOwner = c.ownMeasurement ? static_cast<CBaseView*>(&scene.view) : &other;
        scene.measurements->locked = c.locked;
        scene.measurements->hasManager = c.hasManager;
        scene.answers.valueRatioActive = c.valueRatio;
        scene.view.OnEscapeAlone(0, 0);
        EXPECT_EQ(scene.journal.calls, c.calls);
        EXPECT_EQ(scene.Action(), c.codeAfter);
        // The polygon edit ends in every case.
        EXPECT_EQ(scene.view.polygonEditsCancelled, 1);
        scene.measurements->activeOwner = nullptr;
    }
}

// Sends the real window message, so the path through the view's message map is tested as well as
// the handler.
TEST(RightButtonUp, EndsTheViewsMeasurementBeingDrawnAndLeavesItsDrag)
{
    struct Case {
        const char* what;
        bool singleShot;
        bool ownMeasurement;
        std::vector<std::string> calls;
        // 0 when the tool is left, 20 when its drag goes back to the start, 21 when nothing was
        // ended.
        int codeAfter;
    };
    const Case cases[] = {
        {"single shot: the tool is left", true, true, {"end measurement of the view"}, 0},
        {"repeated distances: the drag returns to its start", false, true, {"end measurement of the view"}, 20},
        {"another view's measurement stays", true, false, {}, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As above, the setting has to outlive the scene that works with it.
        SingleShot singleShot(c.singleShot);
        CursorScene scene;
        ASSERT_TRUE(scene.MakeView());
        CursorTestView other;
        scene.SetAction(21);
        scene.measurements->activeOwner = c.ownMeasurement ? static_cast<CBaseView*>(&scene.view) : &other;
        // The position is packed with y in the high word and x in the low word: here the point
        // (30, 20).
        scene.view.SendMessage(WM_RBUTTONUP, 0, static_cast<LPARAM>((20 << 16) | 30));
        EXPECT_EQ(scene.journal.calls, c.calls);
        EXPECT_EQ(scene.Action(), c.codeAfter);
        scene.measurements->activeOwner = nullptr;
    }
}

// One scene serves all six codes, so the polygon count adds up over the loop.
TEST(EndToolAndTestCode, EndsThePolygonEditAndTellsTheAnalysisRegionTools)
{
    CursorScene scene;
    ASSERT_TRUE(scene.MakeView());
    struct Case {
        int code;
        bool analysis;
    };
    for (const Case c :
         {Case{105, false}, Case{106, true}, Case{109, true}, Case{111, true}, Case{112, false}, Case{0, false}}) {
        SCOPED_TRACE(c.code);
        scene.SetAction(c.code);
        // Starts as the opposite of the expected answer, so the call must really write the flag,
        // for true as well as for false.
        bool analysis = !c.analysis;
        scene.view.EndToolAndTestCode(analysis);
        EXPECT_EQ(analysis, c.analysis);
    }
    // One cancellation for each of the six codes, whether or not the code is one of the analysis
    // tools.
    EXPECT_EQ(scene.view.polygonEditsCancelled, 6);
}

// The view is 400 x 300, so the threshold is 400 / 40 = 10 pixels from the last mouse point, and a
// move must be longer than that.
TEST(DragThreshold, AFortiethOfTheLargerSideMustBeExceededAlongAnAxis)
{
    CursorScene scene;
    // Created directly and not with MakeView, because the threshold depends on the size.
    ASSERT_TRUE(scene.view.Create(nullptr, L"View", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, &scene.host, 1));
    scene.view.SetLastMousePoint(POINT{100, 100});
    struct Case {
        POINT point;
        bool beyond;
    };
    // Ten pixels are within the threshold and eleven beyond it, in either direction. The axes
    // count separately: (110, 110) is about 14 pixels away in a straight line but only 10 along
    // each axis, so it stays within.
    const Case cases[] = {
        {{110, 100}, false}, {{111, 100}, true}, {{90, 100}, false},  {{89, 100}, true},
        {{100, 110}, false}, {{100, 111}, true}, {{110, 110}, false}, {{100, 89}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + ", " + std::to_string(c.point.y));
        EXPECT_EQ(scene.view.IsBeyondDragThreshold(c.point), c.beyond);
    }
    // A view of 79 pixels: a fortieth truncates to 1.
    ASSERT_TRUE(scene.view.SetWindowPos(nullptr, 0, 0, 79, 20, SWP_NOZORDER | SWP_NOMOVE));
    // One pixel along both axes equals the threshold and does not exceed it.
    EXPECT_FALSE(scene.view.IsBeyondDragThreshold(POINT{101, 101}));
    // Two pixels along one axis are enough.
    EXPECT_TRUE(scene.view.IsBeyondDragThreshold(POINT{102, 100}));
}

// Refreshing means that the view is asked for its cursor by one WM_SETCURSOR. Which codes do so
// depends in part on whether the view is the selected one of its pane.
TEST(CtrlAlone, RefreshesTheCursorOfToolsThatCtrlChangesUnderTheMouse)
{
    struct Case {
        int code;
        bool selected;
        bool refreshed;
    };
    const Case cases[] = {
        // The analysis freehand and the path points of a curved view in any view.
        {106, false, true},
        {107, false, true},
        {114, false, true},
        {115, false, true},
        // The contour and measurement tools and the region brush only in the pane's selected view.
        {20, false, false},
        {24, false, false},
        {102, false, false},
        {20, true, true},
        {21, true, true},
        {29, true, true},
        {102, true, true},
        {103, true, true},
        {30, true, false},
        {31, true, false},
        {19, true, false},
        {4, false, false},
        {4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.selected ? ", selected" : ""));
        CursorScene scene;
        ASSERT_TRUE(scene.MakeView());
        // A fresh scene has the view in its pane's setup but not in a cell, so it counts as
        // unselected until this call.
        if (c.selected) {
            ASSERT_TRUE(scene.SelectInPane());
        }
        scene.SetAction(c.code);
        ASSERT_TRUE(::SetCursorPos(50, 50)); // inside the view
        // Creating the view and placing the mouse may already have caused queries; only those that
        // follow the key are to be counted.
        scene.view.cursorQueries.clear();
        scene.view.mouseMoves = 0;
        scene.view.OnCtrlAlone(0, 0);
        // An assertion, because the next check reads the first element and must not do so in an
        // empty list.
        ASSERT_EQ(scene.view.cursorQueries.size(), c.refreshed ? 1u : 0u);
        if (c.refreshed) {
            // The lParam of a genuine WM_SETCURSOR: the hit test in the low word and the mouse
            // message in the high word, here 0x02000001.
            EXPECT_EQ(scene.view.cursorQueries[0], static_cast<LPARAM>((WM_MOUSEMOVE << 16) | HTCLIENT));
        }
        // The cursor is asked for, the mouse is not moved: a tool would take a sent move as the
        // user's.
        EXPECT_EQ(scene.view.mouseMoves, 0);
    }
}

// The tooltip is tracked again only if three things hold together: the view is selected, the
// action is 31 and the probe is active. Each of the last three rows takes away one of them.
TEST(CtrlAlone, TheProbeTooltipFollowsTheCursorAgainOnlyInTheSelectedViewWhileTheProbeRuns)
{
    struct Case {
        const char* what;
        bool selected;
        int code;
        bool probeActive;
        bool retracked;
    };
    const Case cases[] = {
        {"probing in the selected view", true, 31, true, true},
        {"probe not running", true, 31, false, false},
        {"probe tool chosen, no drag", true, 30, true, false},
        {"probing in a view not selected", false, 31, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CursorScene scene;
        ASSERT_TRUE(scene.MakeView());
        if (c.selected) {
            ASSERT_TRUE(scene.SelectInPane());
        }
        scene.SetAction(c.code);
        scene.answers.probeActive = c.probeActive;
        scene.view.OnCtrlAlone(0, 0);
        // Compares the whole journal, so a second retracking or any other recorded call fails too.
        EXPECT_EQ(scene.journal.calls,
                  c.retracked ? std::vector<std::string>{"retrack probe"} : std::vector<std::string>{});
    }
}

// The view covers (10, 10) to (210, 110) of the host, so the mouse at (400, 400) is over the host
// alone.
TEST(CtrlAlone, NothingIsAskedWhenTheMouseIsNotOverTheView)
{
    CursorScene scene;
    ASSERT_TRUE(scene.MakeView());
    // Both keys refresh the cursor for 106 even in an unselected view, so only the position of the
    // mouse can explain the silence.
    scene.SetAction(106);
    ASSERT_TRUE(::SetCursorPos(400, 400)); // over the host, outside the view
    scene.view.cursorQueries.clear();
    scene.view.OnCtrlAlone(0, 0);
    // Both keys are tried against the same list, which has to stay empty after the two calls.
    scene.view.OnShiftAlone(0, 0);
    EXPECT_TRUE(scene.view.cursorQueries.empty());
}

// Shift changes fewer tools than Ctrl: 114 is refreshed by Ctrl in any view but by Shift in none,
// selected or not.
TEST(ShiftAlone, RefreshesTheAnalysisFreehandAndTheSelectedViewsContourTools)
{
    struct Case {
        int code;
        bool selected;
        bool refreshed;
    };
    const Case cases[] = {
        {106, false, true}, {107, false, true}, {114, false, false}, {22, false, false}, {22, true, true},
        {29, true, true},   {103, true, true},  {114, true, false},  {31, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.selected ? ", selected" : ""));
        CursorScene scene;
        ASSERT_TRUE(scene.MakeView());
        if (c.selected) {
            ASSERT_TRUE(scene.SelectInPane());
        }
        // Set after the selection, so that the action under test is the one in force when the key
        // is reported.
        scene.SetAction(c.code);
        // Inside the view, so a missing query comes from the tool and not from the mouse position.
        ASSERT_TRUE(::SetCursorPos(50, 50));
        scene.view.cursorQueries.clear();
        scene.view.mouseMoves = 0;
        scene.view.OnShiftAlone(0, 0);
        EXPECT_EQ(scene.view.cursorQueries.size(), c.refreshed ? 1u : 0u);
        EXPECT_EQ(scene.view.mouseMoves, 0);
    }
}

// The timer procedure is static and finds its target through the current view. The tick goes
// through only if that view has the capture and the mouse is over it; otherwise the view stops
// being the current one.
TEST(DrawerRepeatTimer, TheHeldViewGetsTheTickAndAnyOtherStateLeavesTheView)
{
    // Records the timer ids in place of the view's own reaction to a tick.
    struct TickView : CursorTestView {
        void OnHookTimer(UINT_PTR id) override { ticks.push_back(id); }
        std::vector<UINT_PTR> ticks;
    };
    struct Case {
        const char* what;
        // Whether the view holds the mouse capture, which stands for a button kept down.
        bool capture;
        POINT cursor;
        bool ticked;
    };
    // The second and third rows each drop one of the two conditions.
    const Case cases[] = {
        {"held over the view", true, {50, 50}, true},
        {"held outside the view", true, {400, 400}, false},
        {"not held", false, {50, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen and host are built by hand here, since the view is a TickView and not the one
        // that CursorScene holds.
        const auto display = qvtest::UseHeadlessScreen();
        CWnd host;
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Views", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr,
                                  nullptr));
        TickView view;
        ASSERT_TRUE(view.Create(nullptr, L"View", WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 110}, &host, 1));
        // Without this the procedure would have no view to send the tick to.
        view.SetCurrentView();
        ASSERT_TRUE(::SetCursorPos(c.cursor.x, c.cursor.y));
        if (c.capture)
            view.SetCapture();
        // Called directly instead of waiting for a timer; the id 7 must arrive unchanged in
        // OnHookTimer.
        CBaseView::DrawerRepeatTimerProc(nullptr, WM_TIMER, 7, 0);
        EXPECT_EQ(view.ticks, c.ticked ? std::vector<UINT_PTR>{7} : std::vector<UINT_PTR>{});
        // Not only is the tick withheld in the other two states: the current view is cleared as
        // well.
        EXPECT_EQ(CBaseView::GetCurrentView(), c.ticked ? &view : nullptr);
        ::ReleaseCapture();
        // Only the row that ticked still has a current view; leaving it keeps a static pointer to
        // a destroyed view from reaching the next round.
        if (CBaseView::GetCurrentView() == &view)
            view.LeaveCurrentView();
        // The child goes before its host, and both before the display is switched back.
        view.DestroyWindow();
        host.DestroyWindow();
        qvtest::UseStandardHeadlessDisplay();
    }
    // Without a current view the tick goes nowhere.
    CBaseView::DrawerRepeatTimerProc(nullptr, WM_TIMER, 7, 0);
    // The call must neither fail nor make some view current.
    EXPECT_EQ(CBaseView::GetCurrentView(), nullptr);
}

}
