// The messages the generic frame handles itself and what it filters before translation.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/generic/MouseWheelHandler.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowGeometry.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace frame_messages_tests {

using framestest::FrameTest;
using framestest::TestFrame;

// Serves two tests: as the command whose state is queried, and as an ordinary menu item that the
// popup filter must leave in place.
constexpr UINT kProbedCommand = 33950;

// A frame with an update handler: the command is disabled and checked.
class CommandFrame : public TestFrame {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnUpdateProbed(CCmdUI* item)
    {
        item->Enable(FALSE);
        item->SetCheck(1);
    }
};

// A child that takes the wheel for the view under the cursor.
class WheelTarget : public CWnd, public MouseWheelHandler {
public:
    // Counts the wheel messages that reach this window's procedure; each is still passed on to
    // CWnd.
    int wheels = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEWHEEL)
            ++wheels;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}

const MessageMap* frame_messages_tests::CommandFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        UpdateCommandUIEntry<kProbedCommand, &CommandFrame::OnUpdateProbed>(),
    };
    // Chaining to TestFrame's map keeps the inherited handlers working for messages that have no
    // entry here. Both tables are static because the caller receives a pointer to them.
    static constexpr MessageMap map{&TestFrame::GetThisMessageMap, entries};
    return &map;
}

namespace frame_messages_tests {

class FrameMessages : public framestest::FrameTest {};

// The minimum tracking size is the frame's current border and bar space plus 100 pixels of MDI
// client. With a window 800 wide and a client 780 wide, that is 800 - 780 + 100 = 120.
TEST_F(FrameMessages, TheClientAreaNeverShrinksBelowAHundredPixelsAndFullScreenSetsTheMaximum)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    RECT window{};
    GetWindowRect(frame->GetSafeHwnd(), &window);
    RECT client{};
    // A client rectangle starts at 0,0, so right and bottom are its width and height.
    GetClientRect(frame->m_hWndMDIClient, &client);
    MINMAXINFO info{};
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, (window.right - window.left) - client.right + 100);
    EXPECT_EQ(info.ptMinTrackSize.y, (window.bottom - window.top) - client.bottom + 100);

    // The fake supplies the full-screen area, so the expected maximum is 800 by 600 whatever
    // monitor the test runs on.
    m_fakes.log.fullScreenRect = {0, 0, 800, 600};
    frame->SetFullScreenMode(2);
    MINMAXINFO full{};
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&full));
    EXPECT_EQ(full.ptMaxSize.x, 800);
    EXPECT_EQ(full.ptMaxSize.y, 600);
    EXPECT_EQ(full.ptMaxTrackSize.x, 800);
    frame->SetFullScreenMode(0);
}

TEST_F(FrameMessages, FullScreenIgnoresMaximizeAndRestoreUnlessMinimized)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    frame->SetFullScreenMode(1);
    frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_FALSE(IsZoomed(window));

    frame->SetFullScreenMode(0);
    // The same command works outside full screen, which shows that the mode was what blocked it
    // above. The window must really be maximized here, or the restore check below would prove
    // nothing.
    frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(IsZoomed(window));
    frame->SetFullScreenMode(1);
    frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(IsZoomed(window)) << "restore is ignored while full screen";

    // ShowWindow minimizes directly, without going through the WM_SYSCOMMAND handling under test.
    ShowWindow(window, SW_MINIMIZE);
    frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(window)) << "a minimised full-screen frame comes back";
    frame->SetFullScreenMode(0);
}

TEST_F(FrameMessages, MenuPopupsLoseTheHiddenCommandsAndTheSystemMenuItsMovingInFullScreen)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    struct Case {
        const char* name;
        bool systemMenu;
        int fullScreenMode;
        std::vector<UINT> kept;
        std::vector<UINT> gone;
        std::vector<UINT> grayed;
        // Compared only for system menus, so the -1 of the first row is never used.
        UINT defaultItem;
    };
    // The experimental measurement switch is off: it is read only in pre-release builds.
    const Case cases[] = {
        {"a menu of the menu bar",
         false,
         0,
         {kProbedCommand},
         {ID_LOCK_QUENRY, ID_CLOSE_PAT_NO_SAVING, ID_RECTANGLE_RATIO, ID_ELLIPSE_RATIO},
         {},
         static_cast<UINT>(-1)},
        {"the system menu",
         true,
         0,
         {SC_MOVE, SC_SIZE, SC_CLOSE},
         {ID_LOCK_QUENRY},
         {},
         static_cast<UINT>(SC_MINIMIZE)},
        {"the system menu in full screen", true, 2, {SC_CLOSE}, {}, {SC_MOVE, SC_SIZE}, static_cast<UINT>(SC_MINIMIZE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HMENU menu = CreatePopupMenu();
        // All cases start from the same nine items, so any difference afterwards comes from the
        // frame's handling of the popup.
        for (UINT id : {static_cast<UINT>(kProbedCommand), static_cast<UINT>(ID_LOCK_QUENRY),
                        static_cast<UINT>(ID_CLOSE_PAT_NO_SAVING), static_cast<UINT>(ID_RECTANGLE_RATIO),
                        static_cast<UINT>(ID_ELLIPSE_RATIO), static_cast<UINT>(SC_MOVE), static_cast<UINT>(SC_SIZE),
                        static_cast<UINT>(SC_MINIMIZE), static_cast<UINT>(SC_CLOSE)})
            AppendMenuW(menu, MF_STRING, id, L"item");
        // The default starts as Close; finding Minimize afterwards shows that the frame moved it.
        if (c.systemMenu)
            SetMenuDefaultItem(menu, static_cast<UINT>(SC_CLOSE), FALSE);
        frame->SetFullScreenMode(c.fullScreenMode);
        // The high word of lParam tells a window menu from others: 0x10000 has 1 there, 0 has
        // none.
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                           c.systemMenu ? LPARAM{0x10000} : LPARAM{0});
        // GetMenuState answers -1 for an item that is not in the menu, so the same call tests both
        // presence and removal.
        for (UINT id : c.kept)
            EXPECT_NE(GetMenuState(menu, id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;
        for (UINT id : c.gone)
            EXPECT_EQ(GetMenuState(menu, id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;
        for (UINT id : c.grayed)
            EXPECT_NE(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;
        if (c.systemMenu) {
            EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), c.defaultItem);
        }
        frame->SetFullScreenMode(0);
        DestroyMenu(menu);
    }
}

TEST_F(FrameMessages, ALoneAltReleaseIsSwallowedAndOtherKeysPass)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    // The Alt+F row depends on the menu bar, so it has to exist first.
    ASSERT_NE(frame->GetMenuBar().GetSafeHwnd(), nullptr);
    // Bit 29 of a key message's lParam is the context code, set while Alt is held down. It is what
    // separates the first two rows, which are otherwise the same message and key.
    constexpr LPARAM kAltDown = LPARAM{1} << 29;
    struct Case {
        const char* name;
        UINT message;
        WPARAM key;
        LPARAM lParam;
        bool swallowed; // taken before the message is dispatched
    };
    const Case cases[] = {
        {"Alt released alone", WM_SYSKEYUP, VK_MENU, 0, true},
        {"Alt released with the context bit", WM_SYSKEYUP, VK_MENU, kAltDown, false},
        {"F released with Alt", WM_SYSKEYUP, 'F', kAltDown, false},
        // Not the frame's rule: the menu bar takes its mnemonic.
        {"Alt+F pressed", WM_SYSKEYDOWN, 'F', kAltDown, true},
    };
    SetFocus(frame->GetSafeHwnd());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MSG message{frame->GetSafeHwnd(), c.message, c.key, c.lParam, 0, {0, 0}};
        // The filter is called directly and nothing is dispatched, so its return value alone tells
        // whether the key was taken.
        EXPECT_EQ(frame->PreTranslateMessage(&message) != FALSE, c.swallowed);
    }
}

TEST_F(FrameMessages, TheWheelGoesToTheHandlerUnderTheCursorEvenWithoutTheFocus)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    WheelTarget target;
    // The target covers 100 by 100 pixels of the MDI client, from 10,10 to 110,110.
    ASSERT_TRUE(target.Create(nullptr, L"wheel", WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 110},
                              CWnd::FromHandle(frame->m_hWndMDIClient), 5));
    SetFocus(frame->GetSafeHwnd());
    // The point is in the target's own coordinates and is converted because wheel messages carry
    // screen positions. The message is still addressed to the frame, which has the focus, so the
    // target can only be reached by way of the position.
    POINT inside{50, 50};
    ClientToScreen(target.GetSafeHwnd(), &inside);
    // The high word of wParam holds the rotation, here 120, one notch forward. The position is
    // given twice, packed in lParam and as the message's point.
    MSG wheel{frame->GetSafeHwnd(),
              WM_MOUSEWHEEL,
              WPARAM{120} << 16,
              MAKELONG(static_cast<WORD>(inside.x), static_cast<WORD>(inside.y)),
              0,
              inside};
    EXPECT_TRUE(frame->PreTranslateMessage(&wheel));
    EXPECT_EQ(target.wheels, 1);

    // Outside any handler the message goes on to the focused window.
    POINT outside{300, 300};
    // In MDI client coordinates 300,300 lies beyond the target's far corner at 110,110.
    ClientToScreen(frame->m_hWndMDIClient, &outside);
    MSG elsewhere{frame->GetSafeHwnd(),
                  WM_MOUSEWHEEL,
                  WPARAM{120} << 16,
                  MAKELONG(static_cast<WORD>(outside.x), static_cast<WORD>(outside.y)),
                  0,
                  outside};
    EXPECT_FALSE(frame->PreTranslateMessage(&elsewhere));
    EXPECT_EQ(target.wheels, 1);
    // The target is a local object, so its window is destroyed before the object goes out of
    // scope.
    target.DestroyWindow();
}

TEST_F(FrameMessages, OnlyARealEndOfTheSessionClosesTheFrame)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    // A zero wParam says that the session is not ending after all, for instance because another
    // program refused.
    SendMessageW(window, WM_ENDSESSION, FALSE, 0);
    EXPECT_TRUE(IsWindow(window));
    // The next message destroys the frame, so the application must not go on pointing at it.
    m_application.m_pMainWnd = nullptr;
    SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_FALSE(IsWindow(window));
    // The frame's window is gone, so the fixture's list is emptied and keeps no pointer to it.
    m_frames.clear();
}

TEST_F(FrameMessages, TheCommandStateQueryAnswersTheUpdateHandlersState)
{
    CommandFrame* frame = LoadFrameFrom<CommandFrame>(128);
    ASSERT_NE(frame, nullptr);
    CTCmdUI probe;
    // The answer comes back through the probe, whose address travels in lParam. The result is 0
    // here as well as for the null probe below, so it does not tell whether a state was filled in.
    EXPECT_EQ(frame->SendMessage(frames::WM_QUERY_COMMAND_STATE, kProbedCommand, reinterpret_cast<LPARAM>(&probe)), 0);
    EXPECT_FALSE(probe.IsEnabled());
    EXPECT_EQ(probe.GetCheck(), 1);
    // Bad input: no probe, or a palette the frame does not have.
    EXPECT_EQ(frame->SendMessage(frames::WM_QUERY_COMMAND_STATE, kProbedCommand, 0), 0);
    // The frame's own handle stands in for a palette it does not know.
    EXPECT_EQ(
        frame->SendMessage(frames::WM_CLOSE_THUMBNAILS_PALETTE, 0, reinterpret_cast<LPARAM>(frame->GetSafeHwnd())), 0);
}

TEST_F(FrameMessages, TheLastClosingPopupPutsTheIdlePromptBack)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    // Popups that never opened a window: the frame only counts them.
    CMFCPopupMenu first;
    CMFCPopupMenu second;
    frame->SetMessageText(L"busy");
    frame->OnShowPopupMenu(&first);
    frame->OnShowPopupMenu(&second);
    frame->OnShowPopupMenu(nullptr);
    // The null popup is not counted, so three calls give a count of two.
    EXPECT_EQ(frame->GetOpenPopupMenuCount(), 2u);
    // One popup is still open, so the text set before must survive this first close; the next one
    // brings the count to 0 and the idle prompt back.
    frame->OnClosePopupMenu(&second);
    EXPECT_EQ(frame->GetMessageText(), L"busy");
    frame->OnClosePopupMenu(&first);
    EXPECT_EQ(frame->GetOpenPopupMenuCount(), 0u);
    EXPECT_EQ(frame->GetLastMessageId(), AFX_IDS_IDLEMESSAGE);
}

}
