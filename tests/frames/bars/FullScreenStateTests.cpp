// The frames' own full-screen state on the headless host: the frame loses caption and border,
// covers exactly its nearest monitor and gets back its placement and styles.
#include "frames/bars/CFullScreenState.h"
#include "frames/neighbours/BarsPanes.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class FullScreenState : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        framestest::FrameTest::SetUp();
        // The primary monitor, and a second one to its right.
        UseScreen(
            {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}, true}, {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1024}, false}});
    }
};

using framestest::WindowRectOf;

TEST_F(FullScreenState, TheFrameCoversItsNearestMonitorWithoutFrameAndComesBack)
{
    struct Case {
        const char* name;
        RECT start;
        RECT monitor;
    };
    const Case cases[] = {
        {"on the primary monitor", {100, 80, 740, 560}, {0, 0, 1280, 1024}},
        {"mostly on the second monitor", {1200, 50, 1840, 530}, {1280, 0, 2560, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framestest::TestFrame* frame = LoadTestFrame();
        ASSERT_NE(frame, nullptr);
        const HWND window = frame->GetSafeHwnd();
        frame->MoveWindow(c.start.left, c.start.top, c.start.right - c.start.left, c.start.bottom - c.start.top);
        const DWORD style = frame->GetStyle();
        const DWORD exStyle = frame->GetExStyle();
        ASSERT_NE(style & WS_CAPTION, 0u);

        CFullScreenState state(*frame);
        EXPECT_FALSE(state.IsFullScreen());
        state.SetFullScreen(true);
        EXPECT_TRUE(state.IsFullScreen());
        EXPECT_TRUE(WindowRectOf(*frame) == c.monitor);
        EXPECT_EQ(frame->GetStyle() & (WS_CAPTION | WS_THICKFRAME), 0u);
        EXPECT_EQ(frame->GetExStyle() & (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE), 0u);
        RECT client{};
        (void)::GetClientRect(window, &client);
        EXPECT_EQ(client.right, c.monitor.right - c.monitor.left) << "no border is left";
        EXPECT_EQ(client.bottom, c.monitor.bottom - c.monitor.top);
        WINDOWPLACEMENT saved{};
        state.GetSavedPlacement(saved);
        EXPECT_TRUE(CRect(saved.rcNormalPosition) == c.start);

        MINMAXINFO info{};
        state.OnGetMinMaxInfo(&info);
        EXPECT_EQ(info.ptMaxSize.x, 1280);
        EXPECT_EQ(info.ptMaxSize.y, 1024);
        EXPECT_EQ(info.ptMaxPosition.x, c.monitor.left);
        EXPECT_EQ(info.ptMaxTrackSize.y, 1024);

        // On again changes nothing; off brings the frame back.
        state.SetFullScreen(true);
        EXPECT_TRUE(WindowRectOf(*frame) == c.monitor);
        state.SetFullScreen(false);
        EXPECT_FALSE(state.IsFullScreen());
        EXPECT_EQ(frame->GetStyle(), style);
        EXPECT_EQ(frame->GetExStyle(), exStyle);
        EXPECT_TRUE(WindowRectOf(*frame) == c.start);
        MINMAXINFO untouched{};
        state.OnGetMinMaxInfo(&untouched);
        EXPECT_EQ(untouched.ptMaxSize.x, 0) << "only a full-screen frame sets the maximum";
    }
}

TEST_F(FullScreenState, AMaximisedOrMinimisedFrameGetsItsStateBackAfterwards)
{
    struct Case {
        const char* name;
        std::vector<int> commands; // shown with these, in order
        UINT showCmd;              // the placement afterwards
    };
    const Case cases[] = {
        {"maximised", {SW_MAXIMIZE}, SW_SHOWMAXIMIZED},
        {"minimised", {SW_MINIMIZE}, SW_SHOWMINIMIZED},
        {"minimised from maximised", {SW_MAXIMIZE, SW_MINIMIZE}, SW_SHOWMINIMIZED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framestest::TestFrame* frame = LoadTestFrame();
        ASSERT_NE(frame, nullptr);
        const HWND window = frame->GetSafeHwnd();
        for (const int command : c.commands)
            (void)::ShowWindow(window, command);
        const CRect before = WindowRectOf(*frame);
        const DWORD style = frame->GetStyle();
        WINDOWPLACEMENT placementBefore{};
        placementBefore.length = sizeof(placementBefore);
        ASSERT_TRUE(::GetWindowPlacement(window, &placementBefore));
        CFullScreenState state(*frame);
        state.SetFullScreen(true);
        EXPECT_FALSE(::IsZoomed(window));
        EXPECT_FALSE(::IsIconic(window));
        EXPECT_TRUE(WindowRectOf(*frame) == CRect(0, 0, 1280, 1024));
        state.SetFullScreen(false);
        EXPECT_TRUE(WindowRectOf(*frame) == before) << "a maximised frame is back on the work area, not the monitor";
        EXPECT_EQ(frame->GetStyle(), style);
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        ASSERT_TRUE(::GetWindowPlacement(window, &placement));
        EXPECT_EQ(placement.showCmd, c.showCmd);
        EXPECT_EQ(placement.flags, placementBefore.flags);
        EXPECT_TRUE(CRect(placement.rcNormalPosition) == CRect(0, 0, 640, 480));
    }
}

// A frame prepared out of sight (its placement restored hidden), or hidden while it is full
// screen (as the touch-screen mode hides the program's windows), goes in and out of full screen
// without being shown and keeps its maximised state.
TEST_F(FullScreenState, AHiddenFrameStaysHidden)
{
    struct Case {
        const char* name;
        bool maximised;
        bool hiddenBefore; // else hidden while full screen
    };
    const Case cases[] = {
        {"hidden normal frame", false, true},
        {"hidden maximised frame", true, true},
        {"normal frame hidden in full screen", false, false},
        {"maximised frame hidden in full screen", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framestest::TestFrame* frame = LoadTestFrame();
        ASSERT_NE(frame, nullptr);
        const HWND window = frame->GetSafeHwnd();
        if (c.hiddenBefore) {
            (void)::ShowWindow(window, SW_HIDE);
            if (c.maximised)
                (void)frame->ModifyStyle(0, WS_MAXIMIZE);
        } else if (c.maximised) {
            (void)::ShowWindow(window, SW_MAXIMIZE);
        }
        const DWORD style = frame->GetStyle() & ~WS_VISIBLE;
        CFullScreenState state(*frame);
        state.SetFullScreen(true);
        EXPECT_EQ(::IsWindowVisible(window) == FALSE, c.hiddenBefore);
        EXPECT_FALSE(::IsZoomed(window));
        EXPECT_TRUE(WindowRectOf(*frame) == CRect(0, 0, 1280, 1024));
        (void)::ShowWindow(window, SW_HIDE);
        state.SetFullScreen(false);
        EXPECT_FALSE(::IsWindowVisible(window));
        EXPECT_EQ(frame->GetStyle(), style);
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        ASSERT_TRUE(::GetWindowPlacement(window, &placement));
        EXPECT_TRUE(CRect(placement.rcNormalPosition) == CRect(0, 0, 640, 480));
        EXPECT_EQ(placement.showCmd, c.maximised ? UINT{SW_SHOWMAXIMIZED} : UINT{SW_SHOWNORMAL});
        if (!c.maximised) {
            EXPECT_TRUE(WindowRectOf(*frame) == CRect(0, 0, 640, 480));
        }
    }
}

// A frame closed while full screen gives the shell taskbars back their place on top.
TEST_F(FullScreenState, AFrameClosedInFullScreenPutsTheTaskbarsBackOnTop)
{
    SetBarsPaneServices(nullptr);
    WNDCLASSW taskbarClass{};
    taskbarClass.lpfnWndProc = &DefWindowProcW;
    taskbarClass.lpszClassName = L"Shell_TrayWnd";
    (void)::RegisterClassW(&taskbarClass);
    const HWND taskbar = ::CreateWindowExW(WS_EX_TOPMOST, L"Shell_TrayWnd", L"", WS_POPUP | WS_VISIBLE, 0, 984, 1280,
                                           40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(taskbar, nullptr);
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->SetFullScreenMode(2));
    frame->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    ASSERT_EQ(::GetWindowLongPtrW(taskbar, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "demoted while full screen";

    m_frames.erase(std::find(m_frames.begin(), m_frames.end(), frame));
    frame->DestroyWindow();
    EXPECT_NE(::GetWindowLongPtrW(taskbar, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    (void)::DestroyWindow(taskbar);
}

TEST_F(FullScreenState, WithoutAWindowNothingHappens)
{
    CWnd none;
    CFullScreenState state(none);
    state.SetFullScreen(true);
    EXPECT_FALSE(state.IsFullScreen());
}

// Through the frame's own mode switch with the bars' stand-in: on screen the menu bar starts at
// the monitor's top row, the status bar ends on its last one and has no grip.
TEST_F(FullScreenState, TheFullScreenFrameShowsItsBarsFromEdgeToEdge)
{
    SetBarsPaneServices(nullptr);
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    ASSERT_TRUE(frame->GetStatusBar().HasSizeGrip());
    ASSERT_TRUE(frame->SetFullScreenMode(1));
    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(window, qvtest::BesideThisProgram("full-screen-frame.png"), error))
        << error;

    EXPECT_TRUE(WindowRectOf(*frame) == CRect(0, 0, 1280, 1024));
    const CRect menu = WindowRectOf(frame->GetMenuBar());
    const CRect status = WindowRectOf(frame->GetStatusBar());
    EXPECT_EQ(menu.top, 0);
    EXPECT_EQ(status.bottom, 1024);
    EXPECT_EQ(status.right, 1280);
    EXPECT_FALSE(frame->GetStatusBar().HasSizeGrip());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (const POINT point : {POINT{640, 0}, POINT{2, menu.bottom - 1}, POINT{1279, 1023}, POINT{640, status.top}}) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        COLORREF colour = CLR_INVALID;
        ASSERT_TRUE(platform::ReadBackBufferPixel(window, point, colour));
        EXPECT_EQ(colour, face) << std::hex << colour;
    }

    ASSERT_TRUE(frame->SetFullScreenMode(0));
    EXPECT_TRUE(WindowRectOf(*frame) == CRect(0, 0, 640, 480));
    EXPECT_TRUE(frame->GetStatusBar().HasSizeGrip());
    EXPECT_NE(frame->GetStyle() & WS_CAPTION, 0u);
}

}
