// The frames' own full-screen state on the headless host: the frame keeps only its system menu
// and minimise box, its client area starts at the nearest monitor's top-left corner, and it
// gets back its style, placement and rectangle.
#include "frames/bars/CFullScreenState.h"
#include "frames/neighbours/BarsPanes.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/MessageCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace fullscreentest {

// A frame that counts the visual manager's change message.
using CountingFrame = framestest::MessageCounter<framestest::TestFrame, &AFX_WM_CHANGEVISUALMANAGER>;

// The state with its taskbar calls recorded instead of made.
class RecordingState final : public CFullScreenState {
public:
    using CFullScreenState::CFullScreenState;
    // Keeps the calls in order, so a test can compare both their number and their direction with
    // one vector.
    std::vector<bool> taskbarCalls; // the `restore` of each call

protected:
    // The base method is not called, so a test with this class leaves the topmost state of real
    // taskbar windows alone.
    void SetTaskbarTopmost(bool restore) override { taskbarCalls.push_back(restore); }
};

class FullScreenState : public framestest::FrameTest {
protected:
    // The primary monitor's work area is 40 rows lower than the monitor (984 against 1024), which
    // lets a test tell "covers the monitor" from "covers the work area". The left monitor has
    // negative x coordinates and another height, so a mix-up of the two shows as well.
    void SetUp() override
    {
        framestest::FrameTest::SetUp();
        // The primary monitor, and a smaller one to its left.
        UseScreen({{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true}, {{-1024, 0, 0, 768}, {-1024, 0, 0, 768}, false}});
    }
    CountingFrame* LoadCountingFrame() { return LoadFrameFrom<CountingFrame>(128); }
};

using framestest::WindowRectOf;

// Maps the client area's own corner (0, 0) to the screen. It differs from the window rectangle's
// corner by whatever border or caption the window has.
CPoint ClientOriginOf(HWND window)
{
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    return origin;
}

// A shell taskbar on top, along the primary monitor's bottom edge.
HWND MakeTopmostTaskbar()
{
    // Two tests come through here. A second registration of the same class name fails and changes
    // nothing, so its result is not needed: the first class still serves.
    WNDCLASSW taskbarClass{};
    taskbarClass.lpfnWndProc = &DefWindowProcW;
    taskbarClass.lpszClassName = L"Shell_TrayWnd";
    ::RegisterClassW(&taskbarClass);
    // The bar fills rows 984 to 1024, the strip between the primary work area and the monitor's
    // edge. The caller owns the window and has to destroy it.
    return ::CreateWindowExW(WS_EX_TOPMOST, L"Shell_TrayWnd", L"", WS_POPUP | WS_VISIBLE, 0, 984, 1280, 40, nullptr,
                             nullptr, nullptr, nullptr);
}

WINDOWPLACEMENT PlacementOf(HWND window)
{
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement requires the length to be set beforehand. Starting from a zeroed
    // structure also makes the later byte-by-byte comparison meaningful.
    placement.length = sizeof(placement);
    ::GetWindowPlacement(window, &placement);
    return placement;
}

TEST_F(FullScreenState, TheClientCoversTheNearestMonitorAndTheFrameComesBack)
{
    struct Case {
        const char* name;
        RECT start;
        RECT monitor;
    };
    // The second frame lies at x -900 to -260, inside the left monitor's -1024 to 0, so the
    // expected size is 1024 by 768 and not the primary's.
    const Case cases[] = {
        {"on the primary monitor", {100, 80, 740, 560}, {0, 0, 1280, 1024}},
        {"mostly on the left monitor", {-900, 50, -260, 530}, {-1024, 0, 0, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingFrame* frame = LoadCountingFrame();
        ASSERT_NE(frame, nullptr);
        const HWND window = frame->GetSafeHwnd();
        // MoveWindow takes a width and a height, not a second corner: 740 - 100 gives 640 and 560
        // - 80 gives 480.
        frame->MoveWindow(c.start.left, c.start.top, c.start.right - c.start.left, c.start.bottom - c.start.top);
        // An extra style bit that has nothing to do with the frame's look. It must survive both
        // entering and leaving full screen.
        frame->ModifyStyle(0, WS_DISABLED);
        const DWORD style = frame->GetStyle();
        // The frame must have a caption at the start, or its absence during full screen would
        // prove nothing.
        ASSERT_NE(style & WS_CAPTION, 0u);
        const WINDOWPLACEMENT before = PlacementOf(window);

        RecordingState state(*frame);
        EXPECT_FALSE(state.IsFullScreen());
        state.SetFullScreen(true);
        EXPECT_TRUE(state.IsFullScreen());
        // The whole style is compared, not single bits: caption and sizing border are gone, while
        // the visible and disabled bits stay as they were.
        EXPECT_EQ(frame->GetStyle(), DWORD{WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE | WS_DISABLED});
        EXPECT_TRUE(ClientOriginOf(window) == CPoint(c.monitor.left, c.monitor.top));
        const CRect fullScreen = state.GetFullScreenRect();
        EXPECT_TRUE(WindowRectOf(*frame) == fullScreen);
        // Only the right and bottom edges are compared with the monitor. At the left and top it is
        // the client area that meets the monitor's corner, so a remaining border may lie outside
        // the screen.
        EXPECT_EQ(fullScreen.right, c.monitor.right);
        EXPECT_EQ(fullScreen.bottom, c.monitor.bottom);
        // One entry into full screen makes three calls, each with restore false. The exact
        // sequence is part of what this test holds.
        EXPECT_EQ(state.taskbarCalls, (std::vector<bool>{false, false, false}));
        WINDOWPLACEMENT saved{};
        // The buffer is filled with a pattern first, so a byte that GetSavedPlacement leaves
        // unwritten makes the comparison fail.
        std::memset(&saved, 0xAB, sizeof(saved));
        state.GetSavedPlacement(saved);
        EXPECT_EQ(std::memcmp(&saved, &before, sizeof(saved)), 0) << "all 44 bytes";
        const WINDOWPLACEMENT during = PlacementOf(window);
        // Full screen is a plain window state to the system: neither maximised nor minimised, with
        // the full-screen rectangle as the normal position.
        EXPECT_EQ(during.showCmd, UINT{SW_SHOWNORMAL});
        EXPECT_TRUE(CRect(during.rcNormalPosition) == fullScreen);

        MINMAXINFO info{};
        // A non-zero position is put in beforehand, so that any write to this field by the handler
        // would be seen.
        info.ptMaxPosition = POINT{7, 9};
        state.OnGetMinMaxInfo(&info);
        EXPECT_EQ(info.ptMaxSize.x, fullScreen.Width());
        EXPECT_EQ(info.ptMaxSize.y, fullScreen.Height());
        EXPECT_EQ(info.ptMaxTrackSize.x, fullScreen.Width());
        EXPECT_EQ(info.ptMaxTrackSize.y, fullScreen.Height());
        EXPECT_EQ(info.ptMaxPosition.x, 7) << "only the sizes";

        // On again changes nothing.
        state.SetFullScreen(true);
        // Still the three calls of the first entry. A repeated entry must also not save the
        // full-screen placement over the original one.
        EXPECT_EQ(state.taskbarCalls.size(), 3u);
        EXPECT_TRUE(WindowRectOf(*frame) == fullScreen);
        // Entering does not send the visual manager's change message. The count rises only when
        // full screen is left.
        EXPECT_EQ(frame->count, 0);

        state.SetFullScreen(false);
        EXPECT_FALSE(state.IsFullScreen());
        EXPECT_EQ(frame->count, 1);
        // Leaving adds a single call with restore true to the three made on entering.
        EXPECT_EQ(state.taskbarCalls, (std::vector<bool>{false, false, false, true}));
        EXPECT_EQ(frame->GetStyle(), style);
        EXPECT_TRUE(WindowRectOf(*frame) == c.start);
        // The rectangle is emptied on leaving, so an old monitor's rectangle cannot be mistaken
        // for a current one.
        EXPECT_TRUE(CRect(state.GetFullScreenRect()).IsRectNull());
        MINMAXINFO untouched{};
        state.OnGetMinMaxInfo(&untouched);
        EXPECT_EQ(untouched.ptMaxSize.x, 0) << "only a full-screen frame sets the maximum";

        // Off again changes nothing.
        state.SetFullScreen(false);
        EXPECT_EQ(frame->count, 1);
        EXPECT_EQ(state.taskbarCalls.size(), 4u);
    }
}

TEST_F(FullScreenState, MaximisedComesBackMaximisedMinimisedComesBackNormal)
{
    struct Case {
        const char* name;
        // The last case needs two steps: Windows remembers that a minimised window was maximised
        // before, and this memory must survive full screen.
        std::vector<int> commands; // shown with these, in order
        UINT showCmd;              // the placement afterwards
        bool zoomed;
    };
    const Case cases[] = {
        {"maximised", {SW_MAXIMIZE}, SW_SHOWMAXIMIZED, true},
        {"minimised", {SW_MINIMIZE}, SW_SHOWNORMAL, false},
        {"minimised from maximised", {SW_MAXIMIZE, SW_MINIMIZE}, SW_SHOWMAXIMIZED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framestest::TestFrame* frame = LoadTestFrame();
        ASSERT_NE(frame, nullptr);
        const HWND window = frame->GetSafeHwnd();
        for (const int command : c.commands)
            ::ShowWindow(window, command);
        // The primary work area, 1280 by 984: a maximised window belongs there and not on the
        // strip kept for the taskbar.
        const CRect maximised(0, 0, 1280, 984);
        // Taken after the show commands, so for a minimised frame this is the rectangle of its
        // icon.
        const CRect before = WindowRectOf(*frame);
        RecordingState state(*frame);
        state.SetFullScreen(true);
        EXPECT_TRUE(CRect(state.GetSavedWindowRect()) == before) << "the rectangle it had, not its normal one";
        // Entering must first undo the maximised or minimised state, whichever the frame had.
        EXPECT_FALSE(::IsZoomed(window));
        EXPECT_FALSE(::IsIconic(window));
        EXPECT_TRUE(ClientOriginOf(window) == CPoint(0, 0));
        state.SetFullScreen(false);
        EXPECT_EQ(::IsZoomed(window) != FALSE, c.zoomed);
        EXPECT_FALSE(::IsIconic(window));
        EXPECT_TRUE(::IsWindowVisible(window));
        const WINDOWPLACEMENT placement = PlacementOf(window);
        EXPECT_EQ(placement.showCmd, c.showCmd);
        // The normal rectangle is the one the test frame was loaded with. Neither the show
        // commands nor full screen may replace it.
        EXPECT_TRUE(CRect(placement.rcNormalPosition) == CRect(0, 0, 640, 480));
        if (c.zoomed) {
            // An overlap with the work area is enough here, since the borders of a maximised
            // window may reach beyond it.
            EXPECT_TRUE(WindowRectOf(*frame).IntersectRect(WindowRectOf(*frame), maximised)) << "back on the work area";
        } else {
            EXPECT_TRUE(WindowRectOf(*frame) == CRect(0, 0, 640, 480)) << "not left where its icon was";
        }
    }
}

// A frame prepared out of sight (its placement restored hidden) and shown while full screen
// stays shown afterwards; one hidden while full screen (as the touch-screen mode hides the
// program's frames) comes back in its place without being shown.
TEST_F(FullScreenState, VisibilityFollowsTheFrameAtLeaving)
{
    struct Case {
        const char* name;
        bool hiddenOnEntering;
        bool visibleOnLeaving;
    };
    // The fourth combination, visible on entering and on leaving, is the one the tests above
    // already go through.
    const Case cases[] = {
        {"hidden on entering, shown while full screen", true, true},
        {"hidden on entering and leaving", true, false},
        {"hidden while full screen", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framestest::TestFrame* frame = LoadTestFrame();
        ASSERT_NE(frame, nullptr);
        const HWND window = frame->GetSafeHwnd();
        if (c.hiddenOnEntering)
            ::ShowWindow(window, SW_HIDE);
        // The visible bit is left out because the cases change it on purpose. The rest of the
        // style must come back exactly.
        const DWORD style = frame->GetStyle() & ~WS_VISIBLE;
        RecordingState state(*frame);
        state.SetFullScreen(true);
        // Entering full screen keeps a hidden frame hidden and a visible one visible.
        EXPECT_EQ(::IsWindowVisible(window) == FALSE, c.hiddenOnEntering);
        EXPECT_TRUE(ClientOriginOf(window) == CPoint(0, 0));
        ::ShowWindow(window, c.visibleOnLeaving ? SW_SHOW : SW_HIDE);
        // Visibility is decided by the frame's state at this moment, not by the one saved on
        // entering: in the first case it was hidden then and stays shown now.
        state.SetFullScreen(false);
        EXPECT_EQ(::IsWindowVisible(window) != FALSE, c.visibleOnLeaving);
        EXPECT_EQ(frame->GetStyle() & ~WS_VISIBLE, style);
        EXPECT_TRUE(WindowRectOf(*frame) == CRect(0, 0, 640, 480));
    }
}

// The monitor and the placement are worked out anew at each entry, so one state object can be used
// again after the frame has moved.
TEST_F(FullScreenState, OffMoveOnTakesTheFrameToTheOtherMonitor)
{
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    RecordingState state(*frame);
    state.SetFullScreen(true);
    ASSERT_TRUE(ClientOriginOf(window) == CPoint(0, 0));
    state.SetFullScreen(false);
    // The frame now covers x -800 to -160 and lies on the left monitor.
    frame->MoveWindow(-800, 100, 640, 480);
    state.SetFullScreen(true);
    EXPECT_TRUE(ClientOriginOf(window) == CPoint(-1024, 0));
    // The left monitor ends where the primary begins, so its right edge is 0 and its bottom is
    // 768.
    EXPECT_EQ(CRect(state.GetFullScreenRect()).right, 0);
    EXPECT_EQ(CRect(state.GetFullScreenRect()).bottom, 768);
    WINDOWPLACEMENT saved{};
    state.GetSavedPlacement(saved);
    // The second entry saved the moved rectangle: -800 + 640 gives -160 and 100 + 480 gives 580.
    // The first entry's placement is gone.
    EXPECT_TRUE(CRect(saved.rcNormalPosition) == CRect(-800, 100, -160, 580));
}

// Through the thread's frame: the shell taskbars lose their place on top while full screen and
// get it back afterwards.
TEST_F(FullScreenState, TheThreadFrameDemotesAndRestoresTheTaskbars)
{
    const HWND taskbar = MakeTopmostTaskbar();
    ASSERT_NE(taskbar, nullptr);
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    // The plain class is used here and not the recording one, so the real taskbar call runs and
    // changes the window made above.
    CFullScreenState state(*frame);
    state.SetFullScreen(true);
    EXPECT_EQ(::GetWindowLongPtrW(taskbar, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    state.SetFullScreen(false);
    EXPECT_NE(::GetWindowLongPtrW(taskbar, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    ::DestroyWindow(taskbar);
}

// A frame closed while full screen gives the shell taskbars back their place on top.
TEST_F(FullScreenState, AFrameClosedInFullScreenPutsTheTaskbarsBackOnTop)
{
    SetBarsPaneServices(nullptr);
    const HWND taskbar = MakeTopmostTaskbar();
    ASSERT_NE(taskbar, nullptr);
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->SetFullScreenMode(2));
    // The frame is told that its application is active before the taskbar's style is read.
    frame->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    ASSERT_EQ(::GetWindowLongPtrW(taskbar, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "demoted while full screen";

    // The frame leaves the fixture's list before its window is destroyed, so the list keeps no
    // pointer to it. It must be in that list, because erasing the end iterator is undefined.
    m_frames.erase(std::find(m_frames.begin(), m_frames.end(), frame));
    frame->DestroyWindow();
    // No call has switched full screen off, so closing the frame alone must have restored the
    // taskbar.
    EXPECT_NE(::GetWindowLongPtrW(taskbar, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    ::DestroyWindow(taskbar);
}

TEST_F(FullScreenState, WithoutAWindowNothingHappens)
{
    // A frame object without a window. The request is ignored and the state stays off, so a later
    // minimum and maximum query is not answered either.
    CFrameWnd none;
    RecordingState state(none);
    state.SetFullScreen(true);
    EXPECT_FALSE(state.IsFullScreen());
    EXPECT_TRUE(state.taskbarCalls.empty());
    MINMAXINFO info{};
    state.OnGetMinMaxInfo(&info);
    EXPECT_EQ(info.ptMaxSize.x, 0);
}

// Through the frame's own mode switch with the bars' stand-in: on screen the menu bar starts at
// the monitor's top row, the status bar ends on its last one and has no grip.
TEST_F(FullScreenState, TheFullScreenFrameShowsItsBarsFromEdgeToEdge)
{
    SetBarsPaneServices(nullptr);
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    // The grip has to be there at the start, or its absence during full screen would show nothing.
    ASSERT_TRUE(frame->GetStatusBar().HasSizeGrip());
    ASSERT_TRUE(frame->SetFullScreenMode(1));
    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(window, qvtest::BesideThisProgram("full-screen-frame.png"), error))
        << error;

    EXPECT_TRUE(ClientOriginOf(window) == CPoint(0, 0));
    const CRect menu = WindowRectOf(frame->GetMenuBar());
    const CRect status = WindowRectOf(frame->GetStatusBar());
    EXPECT_EQ(menu.top, 0);
    // The status bar ends at the monitor's edge, 1024, and not at 984, where the work area ends.
    EXPECT_EQ(status.bottom, 1024);
    EXPECT_EQ(status.right, 1280);
    EXPECT_FALSE(frame->GetStatusBar().HasSizeGrip());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const CRect windowRect = WindowRectOf(*frame);
    // The points are screen coordinates on the outer edges: the top row, the menu bar's last row,
    // the monitor's last pixel and the status bar's first row. The last pixel is (1279, 1023)
    // because the right and bottom of a rectangle are exclusive.
    for (const POINT point : {POINT{640, 0}, POINT{2, menu.bottom - 1}, POINT{1279, 1023}, POINT{640, status.top}}) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        COLORREF colour = CLR_INVALID;
        // The back buffer is counted from the window's corner, which a border may put off the
        // screen. With a corner at (-3, -3), screen point (640, 0) would be (643, 3) in the
        // window.
        const POINT inWindow{point.x - windowRect.left, point.y - windowRect.top};
        ASSERT_TRUE(platform::ReadBackBufferPixel(window, inWindow, colour));
        EXPECT_EQ(colour, face) << std::hex << colour;
    }

    // Mode 0 leaves full screen, and with it the rectangle, the grip and the caption have to
    // return.
    ASSERT_TRUE(frame->SetFullScreenMode(0));
    EXPECT_TRUE(WindowRectOf(*frame) == CRect(0, 0, 640, 480));
    EXPECT_TRUE(frame->GetStatusBar().HasSizeGrip());
    EXPECT_NE(frame->GetStyle() & WS_CAPTION, 0u);
}

}
