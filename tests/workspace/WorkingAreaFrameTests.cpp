// The frame of a working area beside the main frame: it cannot be minimised, hands what it does
// not handle to the main frame, shows maximised when its placement says so, keeps a smallest
// tracking size, greys Move and Size while the main frame is full screen and announces its moves.
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/ThreadFrame.h"
#include "ui/neighbours/WorkingAreas.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A command that only the stand-in main frame knows.
constexpr UINT kMainFrameOnlyCommand = 33625;

// The main frame as the extra frame sees it: a frame window of the thread, in a full-screen mode
// the test chooses, that records the closes, commands and wheels it is sent and keeps its window.
class ExtraFrameMainStandIn final : public CGenericFrameWnd {
public:
    ExtraFrameMainStandIn() : CGenericFrameWnd(1, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    int CreateFrameContent(CREATESTRUCTW*) override { return 0; }
    // Reads the field anew on each call, so a test can change the mode between two messages to a
    // frame that is already made.
    int GetFullScreenMode() const override { return fullScreenMode; }

    // 0 stands for no full screen. The menu tests also set 2 and 3, and in both of those modes
    // they expect Move and Size to be greyed.
    int fullScreenMode = 0;
    int closes = 0;
    // Command ids in order of arrival, taken from the low word of WPARAM; the notification code in
    // the high word is dropped.
    std::vector<UINT> commands;
    std::vector<WPARAM> wheels;
    // Kept in step with wheels: the entry at one index holds the LPARAM that came with the WPARAM
    // at the same index.
    std::vector<LPARAM> wheelPositions;

protected:
    // Looks at the three recorded messages before the base class does, so that no handler or
    // default processing acts on them. All other messages take the frame's normal path.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Returning without the base class keeps the default handling of WM_CLOSE from destroying
        // the window. TearDown can still remove it, because DestroyWindow does not go through
        // WM_CLOSE.
        if (message == WM_CLOSE) {
            ++closes;
            return 0;
        }
        if (message == WM_COMMAND) {
            commands.push_back(static_cast<UINT>(wParam & 0xFFFFU));
            return 0;
        }
        if (message == WM_MOUSEWHEEL) {
            wheels.push_back(wParam);
            wheelPositions.push_back(lParam);
            return 1;
        }
        return CGenericFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class WorkingAreaFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The headless display has to be in use before the first window is made.
        m_screen = qvtest::UseHeadlessScreen();
        m_main = new ExtraFrameMainStandIn();
        ASSERT_TRUE(m_main->CreateEx(0, AfxRegisterWndClass(0), L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     RECT{0, 0, 640, 480}, nullptr, 0));
        // Needs the main frame's finished window, so it comes after CreateEx; TearDown lets go of
        // it before that window is destroyed.
        m_threadFrame = std::make_unique<workspacetest::ThreadFrame>(m_main);
    }
    void TearDown() override
    {
        // The extra frames go before the main frame that owns them. A test may have closed its
        // frame already, so the pointer is used only after m_live has found the window still
        // there.
        for (CWorkingAreaFrameWnd* frame : m_frames) {
            if (m_live(frame))
                frame->DestroyWindow();
        }
        m_threadFrame.reset();
        if (::IsWindow(m_mainWindow()) != FALSE)
            m_main->DestroyWindow();
        // Messages posted while the windows went down are handled before the standard display is
        // put back.
        qvtest::DrainQueue();
        qvtest::UseStandardHeadlessDisplay();
    }

    // A frame made by the factory as the layout code makes one, owned by the main frame.
    CWorkingAreaFrameWnd* MakeFrame(DWORD style = WS_OVERLAPPEDWINDOW, const RECT& rect = RECT{100, 100, 500, 400})
    {
        // The first argument is the window class name; null leaves the choice of class to the
        // factory. The default rectangle gives a window 400 wide and 300 high.
        CWorkingAreaFrameWnd* frame = m_services.CreateWorkingAreaFrame(nullptr, L"Working area", style, rect, m_main);
        if (frame != nullptr) {
            // The two lists grow together, and m_live relies on equal indexes belonging to the
            // same frame. The handle is stored now because it cannot be read from the frame once
            // the object is gone.
            m_frames.push_back(frame);
            m_handles.push_back(frame->GetSafeHwnd());
        }
        return frame;
    }

    HWND m_mainWindow() const { return m_main->GetSafeHwnd(); }
    // Compares the pointer without following it, then asks Windows about the stored handle, so it
    // can be called after the frame has closed. A frame that MakeFrame did not make counts as not
    // live.
    bool m_live(CWorkingAreaFrameWnd* frame) const
    {
        for (std::size_t index = 0; index < m_frames.size(); ++index) {
            if (m_frames[index] == frame)
                return ::IsWindow(m_handles[index]) != FALSE;
        }
        return false;
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    ExtraFrameMainStandIn* m_main = nullptr;
    std::unique_ptr<workspacetest::ThreadFrame> m_threadFrame;
    WorkspaceWorkingAreaServices m_services;
    std::vector<CWorkingAreaFrameWnd*> m_frames;
    std::vector<HWND> m_handles;
};

TEST_F(WorkingAreaFrameTest, HoldsItsWorkingAreaInsideTheClientWindow)
{
    CWorkingAreaFrameWnd* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    CWorkingAreaWnd* area = ToWorkingAreaWnd(m_services.GetFrameWorkingArea(*frame));
    ASSERT_EQ(area, frame->GetWorkingArea());
    ASSERT_NE(area->GetSafeHwnd(), nullptr);
    CWnd* client = frame->GetHostWindow();
    ASSERT_NE(client->GetSafeHwnd(), nullptr);
    EXPECT_EQ(client->GetDlgCtrlID(), static_cast<int>(CWorkingAreaFrameWnd::kClientWindowId));
    EXPECT_EQ(area->GetParent(), client);
    std::wstring name;
    area->GetWindowText(name);
    EXPECT_EQ(name, L"WorkingArea");
    // The area fills the client window, and its one pane is placed in it.
    RECT clientRect{};
    client->GetClientRect(&clientRect);
    RECT areaRect{};
    area->GetWindowRect(&areaRect);
    // GetWindowRect gives screen coordinates. Converted to the client window's own, an area that
    // fills it starts at (0, 0) and ends at the client rectangle's right and bottom.
    client->ScreenToClient(&areaRect);
    EXPECT_EQ(areaRect.left, 0);
    EXPECT_EQ(areaRect.top, 0);
    EXPECT_EQ(areaRect.right, clientRect.right);
    EXPECT_EQ(areaRect.bottom, clientRect.bottom);
    // Two empty rectangles would pass the comparisons above as well, so the client window must
    // have a real width.
    EXPECT_GT(clientRect.right, 1);
    std::vector<CMultipleViewPane*> panes;
    area->GetPanes(panes);
    ASSERT_EQ(panes.size(), 1U);
    EXPECT_EQ(panes.front()->GetOwnerFrame(), frame);

    EXPECT_EQ(m_services.GetExtraScreenFrameWindow(*frame), frame);
    EXPECT_EQ(m_services.GetFrameEmbeddedOwner(*frame), frame);
    EXPECT_EQ(frame->GetMainWorkingArea(), area);
    EXPECT_EQ(frame->GetFrame(), frame);
    EXPECT_TRUE(m_services.IsExtraScreenFrame(frame->GetSafeHwnd()));
    EXPECT_FALSE(m_services.IsExtraScreenFrame(m_mainWindow()));
    EXPECT_FALSE(m_services.IsExtraScreenFrame(nullptr));
}

// The class name is not registered, so creating the window fails inside the factory. The factory
// is called directly because MakeFrame passes no class name.
TEST_F(WorkingAreaFrameTest, AFrameWhoseWindowCannotBeMadeIsNone)
{
    // Nothing is left behind either: the object goes with the failed creation.
    EXPECT_EQ(m_services.CreateWorkingAreaFrame(L"NoSuchWindowClass", L"Working area", WS_OVERLAPPEDWINDOW,
                                                RECT{0, 0, 300, 200}, m_main),
              nullptr);
}

TEST_F(WorkingAreaFrameTest, TheWindowQueryOfTheControlsKnowsTheFrameOnceRegistered)
{
    CWorkingAreaFrameWnd* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    // Starts from no registered services, whatever ran before, so that the first query shows the
    // answer without them: even a real working-area frame is not recognised.
    ui::SetWorkingAreaServices(nullptr);
    EXPECT_FALSE(IsWorkingAreaFrameWnd(frame));
    RegisterWorkingAreaServices();
    EXPECT_TRUE(IsWorkingAreaFrameWnd(frame));
    EXPECT_FALSE(IsWorkingAreaFrameWnd(m_main));
    EXPECT_FALSE(IsWorkingAreaFrameWnd(nullptr));
    // The registration is global and would outlive the fixture, so both the controls' side and the
    // workspace's side are set back to none.
    ui::SetWorkingAreaServices(nullptr);
    SetWorkingAreaServices(nullptr);
}

TEST_F(WorkingAreaFrameTest, NeitherTheBoxNorTheSystemMenuNorTheCommandMinimisesIt)
{
    CWorkingAreaFrameWnd* frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(frame, nullptr);
    // MakeFrame was given WS_OVERLAPPEDWINDOW, which includes the minimise box, so the frame
    // itself must have taken that style away while keeping the maximise box.
    EXPECT_EQ(frame->GetStyle() & WS_MINIMIZEBOX, 0U);
    EXPECT_NE(frame->GetStyle() & WS_MAXIMIZEBOX, 0U);
    EXPECT_EQ(frame->GetExStyle() & WS_EX_CLIENTEDGE, 0U);
    EXPECT_EQ(frame->GetHostWindow()->GetExStyle() & WS_EX_CLIENTEDGE, 0U);
    const HMENU systemMenu = ::GetSystemMenu(frame->GetSafeHwnd(), FALSE);
    ASSERT_NE(systemMenu, nullptr);
    // GetMenuState returns -1 for an item that does not exist, so Minimize has to be removed from
    // the menu and not merely greyed. The Close check shows that the menu is otherwise filled.
    EXPECT_EQ(::GetMenuState(systemMenu, SC_MINIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(::GetMenuState(systemMenu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    // Sent straight to the window, the command gets past the missing box and menu item, so the
    // frame has to refuse it in its own handling.
    frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // The keyboard's form carries the low bits the system adds.
    frame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE | 0x2U, 0);
    qvtest::DrainQueue();
    EXPECT_FALSE(frame->IsIconic());
    EXPECT_TRUE(frame->IsWindowVisible());
    // Other system commands still reach the frame's default handling.
    frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(frame->IsZoomed());
}

TEST_F(WorkingAreaFrameTest, LeavingTheProgramClosesTheMainWindowAndNotOnlyTheFrame)
{
    CWorkingAreaFrameWnd* frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    // Draining the queue lets a close that was posted and not sent reach the main frame before it
    // is counted.
    qvtest::DrainQueue();
    EXPECT_EQ(m_main->closes, 1);
    EXPECT_TRUE(m_main->commands.empty());
    EXPECT_TRUE(m_live(frame));
}

TEST_F(WorkingAreaFrameTest, ACommandOnlyTheMainFrameHandlesIsSentThere)
{
    CWorkingAreaFrameWnd* frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetParentFrame(), m_main);
    frame->SendMessage(WM_COMMAND, kMainFrameOnlyCommand, 0);
    // The queue is not drained first, so the command must reach the main frame while SendMessage
    // is still running, and exactly once.
    EXPECT_EQ(m_main->commands, std::vector<UINT>{kMainFrameOnlyCommand});
    EXPECT_EQ(m_main->closes, 0);
}

TEST_F(WorkingAreaFrameTest, TheVerticalWheelGoesToTheMainFrameUnchanged)
{
    CWorkingAreaFrameWnd* frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(frame, nullptr);
    // The high word is the wheel delta and the low word the key state. The WORD cast turns -120
    // into 0xFF88 without spreading its sign into higher bits, so the whole value is 0xFF880008,
    // with 0x8 being the Ctrl key.
    const WPARAM wheel = (static_cast<WPARAM>(static_cast<WORD>(-120)) << 16U) | 0x8U;
    // A point left of the primary monitor: its x is negative in the low word.
    const auto position = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(-100), 200));
    // The position is 0x00C8FF9C: y 200 in the high word and x -100 as 0xFF9C in the low word.
    // Taking it apart and rebuilding it with an unsigned x would still have to give these same
    // bits.
    frame->SendMessage(WM_MOUSEWHEEL, wheel, position);
    EXPECT_EQ(m_main->wheels, std::vector<WPARAM>{wheel});
    EXPECT_EQ(m_main->wheelPositions, std::vector<LPARAM>{position});
}

TEST_F(WorkingAreaFrameTest, AMaximisedPlacementFirstShownNormalShowsMaximisedOnce)
{
    CWorkingAreaFrameWnd* frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_MAXIMIZE);
    ASSERT_NE(frame, nullptr);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    ASSERT_TRUE(::GetWindowPlacement(frame->GetSafeHwnd(), &placement));
    // Confirms the starting point: the window is not shown yet, but its placement already says
    // maximised.
    ASSERT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    // Taken literally, SW_SHOWNORMAL would restore the window. The frame has to let its maximised
    // placement win on this first show.
    frame->ShowWindow(SW_SHOWNORMAL);
    qvtest::DrainQueue();
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->IsZoomed());

    // Later shows are the caller's own.
    frame->ShowWindow(SW_HIDE);
    frame->ShowWindow(SW_SHOWNORMAL);
    qvtest::DrainQueue();
    // The second SW_SHOWNORMAL is obeyed as it stands, so the maximised placement is applied to
    // the first show and not again.
    EXPECT_FALSE(frame->IsZoomed());
}

TEST_F(WorkingAreaFrameTest, ANormalPlacementIsShownAsAsked)
{
    // The counterpart of the maximised case: without WS_MAXIMIZE the first show must not be
    // changed.
    CWorkingAreaFrameWnd* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    qvtest::DrainQueue();
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_FALSE(frame->IsZoomed());
}

TEST_F(WorkingAreaFrameTest, TheSmallestTrackingSizeIs150By150OutsideFullScreen)
{
    CWorkingAreaFrameWnd* frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(frame, nullptr);
    // Zeroed, so a 150 found afterwards can only have been written while the message was handled.
    MINMAXINFO info{};
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 150);
    EXPECT_EQ(info.ptMinTrackSize.y, 150);

    // In full screen the state gives the largest sizes: those of the rectangle it covers.
    m_services.SetExtraFrameFullScreen(*frame, true);
    ASSERT_TRUE(frame->GetFullScreenState().IsFullScreen());
    // Read while full screen is on, so the limits are compared with the rectangle the state really
    // covers and not with a fixed monitor size.
    const RECT covered = frame->GetFullScreenState().GetFullScreenRect();
    MINMAXINFO fullScreen{};
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&fullScreen));
    EXPECT_EQ(fullScreen.ptMaxTrackSize.x, covered.right - covered.left);
    EXPECT_EQ(fullScreen.ptMaxTrackSize.y, covered.bottom - covered.top);
    // This structure started at zero too, so the check shows that the normal minimum width of 150
    // is not written in full screen.
    EXPECT_NE(fullScreen.ptMinTrackSize.x, 150);
    m_services.SetExtraFrameFullScreen(*frame, false);
    EXPECT_FALSE(frame->GetFullScreenState().IsFullScreen());
}

TEST_F(WorkingAreaFrameTest, MoveAndSizeAreGreyedWhileTheMainFrameIsFullScreen)
{
    struct MenuCase {
        // The main frame's mode, not the extra frame's own full-screen state.
        int fullScreenMode;
        bool maximised;
        bool greyed;
        // The command a double click on the title bar would stand for: Maximize for a normal
        // window, Restore for a maximised one, whatever the main frame's mode.
        UINT defaultItem;
    };
    const MenuCase cases[] = {
        {0, false, false, SC_MAXIMIZE},
        {0, true, false, SC_RESTORE},
        {2, false, true, SC_MAXIMIZE},
        {3, true, true, SC_RESTORE},
    };
    for (const MenuCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << test.fullScreenMode << (test.maximised ? ", maximised" : ""));
        m_main->fullScreenMode = test.fullScreenMode;
        CWorkingAreaFrameWnd* frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        ASSERT_NE(frame, nullptr);
        if (test.maximised)
            frame->ShowWindow(SW_SHOWMAXIMIZED);
        const HMENU systemMenu = ::GetSystemMenu(frame->GetSafeHwnd(), FALSE);
        ASSERT_NE(systemMenu, nullptr);
        ::SetMenuDefaultItem(systemMenu, SC_CLOSE, FALSE);
        // In WM_INITMENUPOPUP the high word of LPARAM tells whether the menu is the window menu. 1
        // << 16 sets it to 1 and leaves the item position in the low word at 0.
        const LPARAM systemPopup = static_cast<LPARAM>(1U << 16U);
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(systemMenu), systemPopup);
        for (const UINT item : {static_cast<UINT>(SC_MOVE), static_cast<UINT>(SC_SIZE)})
            EXPECT_EQ((::GetMenuState(systemMenu, item, MF_BYCOMMAND) & MF_GRAYED) != 0, test.greyed) << item;
        // Close was made the default before the message, so finding Maximize or Restore here
        // proves that the frame set it. The FALSE asks for the item's command id and not its
        // position.
        EXPECT_EQ(::GetMenuDefaultItem(systemMenu, FALSE, 0), test.defaultItem);
        // Each case has a new frame and so a new system menu; greying left by one case cannot
        // decide the next.
        frame->DestroyWindow();
    }
}

TEST_F(WorkingAreaFrameTest, MoveAndSizeComeBackOnceTheMainFrameLeavesFullScreen)
{
    CWorkingAreaFrameWnd* frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(frame, nullptr);
    const HMENU systemMenu = ::GetSystemMenu(frame->GetSafeHwnd(), FALSE);
    ASSERT_NE(systemMenu, nullptr);
    const LPARAM systemPopup = static_cast<LPARAM>(1U << 16U);
    // Both rounds use the same frame and menu. Mode 2 greys the items and mode 0 must enable them
    // again, so leaving the menu alone outside full screen would not be enough.
    for (const int mode : {2, 0}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        m_main->fullScreenMode = mode;
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(systemMenu), systemPopup);
        for (const UINT item : {static_cast<UINT>(SC_MOVE), static_cast<UINT>(SC_SIZE)})
            EXPECT_EQ((::GetMenuState(systemMenu, item, MF_BYCOMMAND) & MF_GRAYED) != 0, mode != 0) << item;
    }
    frame->DestroyWindow();
}

TEST_F(WorkingAreaFrameTest, AMoveIsAnnouncedWithTheWorkingAreaAsSender)
{
    CWorkingAreaFrameWnd* frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(frame, nullptr);
    // Made after the frame, so moves announced during creation are not counted.
    framestest::NotificationRecorder<NotificationCode::FrameMoved> moves;
    // Moves the frame from (100, 100) to (150, 120). SWP_NOSIZE makes the two zeros for the size
    // count for nothing.
    frame->SetWindowPos(nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(moves.received.size(), 1U);
    // The frames get the area as their role of it.
    const IFrameWorkingArea* moved = frame->GetWorkingArea();
    // Converting to a base class can change the address when a class has several bases, so the
    // sender is compared with the IFrameWorkingArea pointer and not with the window pointer.
    EXPECT_EQ(moves.received.front().first, reinterpret_cast<UINT_PTR>(moved));
}

TEST_F(WorkingAreaFrameTest, ALookChangeIsHandledAndAClosedFrameIsGone)
{
    CWorkingAreaFrameWnd* frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(frame, nullptr);
    // The frame answers the look change as handled (0).
    EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged, 1), 0);
    // Fetched before the close, because the frame object may not be used afterwards.
    const HWND window = frame->GetSafeHwnd();
    frame->SendMessage(WM_CLOSE, 0, 0);
    qvtest::DrainQueue();
    EXPECT_FALSE(::IsWindow(window));
    // Closing the extra frame is its own affair, unlike the exit command, which closes the main
    // frame.
    EXPECT_EQ(m_main->closes, 0);
}

TEST_F(WorkingAreaFrameTest, AResizedFrameKeepsItsWorkingAreaOverTheWholeClientWindow)
{
    CWorkingAreaFrameWnd* frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(frame, nullptr);
    // Grows the window from 400 x 300 to 700 x 520; SWP_NOMOVE leaves the position alone.
    frame->SetWindowPos(nullptr, 0, 0, 700, 520, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT clientRect{};
    frame->GetHostWindow()->GetClientRect(&clientRect);
    RECT areaRect{};
    frame->GetWorkingArea()->GetClientRect(&areaRect);
    // The client window fills the resized frame's client area (it has no bars), and the area it.
    RECT frameRect{};
    frame->GetClientRect(&frameRect);
    // The whole frame was 400 wide before, so a client window wider than that must have followed
    // the new size.
    EXPECT_GT(clientRect.right, 400);
    EXPECT_EQ(clientRect.right, frameRect.right);
    EXPECT_EQ(clientRect.bottom, frameRect.bottom);
    EXPECT_EQ(areaRect.right, clientRect.right);
    EXPECT_EQ(areaRect.bottom, clientRect.bottom);
}

// A pop-up the frame owns, made visible, as the program's tool windows are.
HWND MakeOwnedPopup(HWND owner)
{
    // For a WS_POPUP window the parent argument names the owner, so the pop-up is no child of the
    // frame but is tied to its life and visibility.
    return ::CreateWindowExW(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, owner, nullptr,
                             nullptr, nullptr);
}

TEST_F(WorkingAreaFrameTest, ItsPopupsHideAndShowWithTheMainFrame)
{
    CWorkingAreaFrameWnd* frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(frame, nullptr);
    const HWND popup = MakeOwnedPopup(frame->GetSafeHwnd());
    ASSERT_NE(popup, nullptr);
    // Sends what Windows sends an owned window when its owner is minimised. The pop-up belongs to
    // the extra frame and not to the main frame, so it is hidden by way of the extra frame.
    frame->SendMessage(WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
    EXPECT_FALSE(::IsWindowVisible(popup));
    frame->SendMessage(WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
    EXPECT_TRUE(::IsWindowVisible(popup));
    ::DestroyWindow(popup);
}

TEST_F(WorkingAreaFrameTest, AClosedFrameHandsItsPopupsBackAndTheMainFrameComesToTheFront)
{
    CWorkingAreaFrameWnd* frame = MakeFrame(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    ::SetForegroundWindow(window);
    // Owned by the extra frame at first, so the owner found at the end must have been changed by
    // the close.
    const HWND popup = MakeOwnedPopup(window);
    ASSERT_NE(popup, nullptr);
    frame->SendMessage(WM_CLOSE, 0, 0);
    qvtest::DrainQueue();
    EXPECT_FALSE(::IsWindow(window));
    // The pop-up outlives the frame that owned it.
    ASSERT_TRUE(::IsWindow(popup));
    // Windows destroys owned windows together with their owner, so the new owner has to be set
    // before the frame's window goes; otherwise the pop-up would go with it.
    EXPECT_EQ(::GetWindow(popup, GW_OWNER), m_mainWindow());
    EXPECT_EQ(::GetForegroundWindow(), m_mainWindow());
    ::DestroyWindow(popup);
}
}
