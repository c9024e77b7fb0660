/*
 * Checks flat windows at the level of messages: hit-test codes, client and caption geometry,
 * commands from the caption buttons, activation, style changes, refresh ticks and the window
 * region. The tests make a window, in many cases a ProbeDialog at kPlace, feed it by SendMessage
 * or by mouse events of the headless display, and read what the dialog recorded. Posted input and
 * updates take effect when the queue is drained, so the drains between steps belong to the order
 * under test. Tests with exact sizes fix the scale first, because border, caption and buttons are
 * computed from it. The switch tests depend on a setting being written before the first flat
 * window of the process asks for it.
 */
#include "platform/controls/MenuFunctions.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/dialogs/FlatDialogFixture.h"
#include "tests/ui/dialogs/FlatShadowFixture.h"
#include "ui/dialogs/CFlatWindowShadowOwner.h"
#include "ui/dialogs/FlatDialogSwitch.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace flatdialogtest;

namespace {

struct HitCase {
    POINT point;    // window coordinates
    LRESULT answer; // what WM_NCHITTEST answers
    // 0 stands for no button, 1 for minimise, 2 for maximise and 3 for close.
    int hotButton;  // the caption button a move there makes hot
};

// Walks the points in order on one window, so the hot button of one case is still set when the
// next begins. A 0 after a button therefore also shows that leaving it cools it: (261, 15) heats
// minimise and (260, 15), one pixel further left, must clear it.
void ExpectHits(HWND window, CFlatDialog& dialog, const std::vector<HitCase>& cases)
{
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point.x << "," << c.point.y);
        // The points are relative to the window's corner, while both messages carry screen
        // coordinates, so the current window position is added.
        const RECT rect = [&] {
            RECT r{};
            ::GetWindowRect(window, &r);
            return r;
        }();
        const POINT screen{rect.left + c.point.x, rect.top + c.point.y};
        // The move after this carries the expected code, not the one just returned, so a wrong hit
        // answer and a wrong hot button show up as separate failures.
        EXPECT_EQ(::SendMessageW(window, WM_NCHITTEST, 0, PointParameter(screen.x, screen.y)), c.answer);
        ::SendMessageW(window, WM_NCMOUSEMOVE, static_cast<WPARAM>(c.answer), PointParameter(screen.x, screen.y));
        EXPECT_EQ(dialog.GetHotButton(), c.hotButton);
    }
}

}

// A 400 x 300 sizable dialog at scale 1 with the border setting 1: border 1, caption 31 with
// its three 46-pixel buttons from the right (close 353-399, maximise 307-353, minimise
// 261-307), client from (1, 31) to (399, 299); the top band is 2 high (half SM_CYFRAME 4).
TEST_F(FlatDialogTest, HitTestAnswersEveryZoneOfASizableDialog)
{
    const InterfaceScale scale(1.0);
    ProbeDialog dialog;
    // Template() without a style gives the sizable dialog with all three caption buttons, here not
    // visible; hit testing does not need it shown.
    ASSERT_TRUE(Make(dialog, Template(), kPlace));
    const HWND window = dialog.GetSafeHwnd();
    ASSERT_TRUE(dialog.IsFlatFrame());
    EXPECT_EQ(ClientInWindow(window), CRect(1, 31, 399, 299));

    // The corners win over the edges they join. Row 0 sizes the window even above a button, but in
    // row 1 a button beats the top band: (200, 1) is HTTOP and (376, 1) the close button. Button
    // spans include their left pixel and exclude their right one, and points just outside the
    // window give HTNOWHERE.
    ExpectHits(window, dialog,
               {
                   {{0, 0}, HTTOPLEFT, 0},
                   {{0, 150}, HTLEFT, 0},
                   {{0, 299}, HTBOTTOMLEFT, 0},
                   {{399, 0}, HTTOPRIGHT, 0},
                   {{399, 150}, HTRIGHT, 0},
                   {{399, 299}, HTBOTTOMRIGHT, 0},
                   {{1, 1}, HTTOP, 0},
                   {{200, 0}, HTTOP, 0},
                   {{200, 1}, HTTOP, 0},
                   {{200, 2}, HTCAPTION, 0},
                   {{200, 299}, HTBOTTOM, 0},
                   {{200, 150}, HTCLIENT, 0},
                   {{200, 31}, HTCLIENT, 0},
                   {{376, 0}, HTTOP, 0},
                   // The buttons answer the caption, and the window tracks them itself.
                   {{376, 1}, HTCAPTION, 3},
                   {{376, 15}, HTCAPTION, 3},
                   {{398, 30}, HTCAPTION, 3},
                   {{330, 15}, HTCAPTION, 2},
                   {{284, 15}, HTCAPTION, 1},
                   {{261, 15}, HTCAPTION, 1},
                   {{260, 15}, HTCAPTION, 0},
                   {{-1, 15}, HTNOWHERE, 0},
                   {{400, 15}, HTNOWHERE, 0},
               });
}

// A fixed dialog: caption 26 (25 + 1), 39-pixel buttons, every border strip a plain border.
TEST_F(FlatDialogTest, HitTestGivesTheBorderOfAFixedDialog)
{
    const InterfaceScale scale(1.0);
    ProbeDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(kFixedStyle), kPlace));
    const HWND window = dialog.GetSafeHwnd();
    ASSERT_TRUE(dialog.IsFlatFrame());
    EXPECT_EQ(ClientInWindow(window), CRect(1, 26, 399, 299));
    // The close button starts at 399 - 39 = 360, so 380 lies in it and 359 is bare caption, as no
    // other button follows. The corners give HTBORDER too, since a fixed dialog has nothing to
    // size, and the caption starts in row 1 because there is no sizing band.
    ExpectHits(window, dialog,
               {
                   {{0, 0}, HTBORDER, 0},
                   {{0, 150}, HTBORDER, 0},
                   {{200, 0}, HTBORDER, 0},
                   {{200, 1}, HTCAPTION, 0},
                   {{200, 299}, HTBORDER, 0},
                   {{399, 299}, HTBORDER, 0},
                   {{380, 10}, HTCAPTION, 3},
                   {{359, 10}, HTCAPTION, 0},
               });
}

TEST_F(FlatDialogTest, ChildWindowsAndUnframedWindowsNeverBecomeFlat)
{
    ProbeDialog parent;
    ASSERT_TRUE(Make(parent, Template(), kPlace));
    struct Case {
        const char* name;
        DWORD style;
        // Whether the dialog is created with the parent window, which a WS_CHILD window cannot do
        // without.
        bool child;
        bool flat;
    };
    // WS_THICKFRAME or WS_BORDER earns a pop-up the flat frame; WS_DLGFRAME alone does not.
    // WS_CAPTION contains WS_BORDER, so the last case has every frame bit and is refused for being
    // a child alone.
    const Case cases[] = {
        {"sizable pop-up", WS_POPUP | WS_THICKFRAME, false, true},
        {"bordered pop-up", WS_POPUP | WS_BORDER, false, true},
        {"pop-up without frame or border", WS_POPUP | WS_DLGFRAME, false, false},
        {"bare pop-up", WS_POPUP, false, false},
        {"child with caption and sizing frame", WS_CHILD | WS_CAPTION | WS_THICKFRAME, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDialog dialog;
        const std::vector<std::uint32_t> bytes = Template(c.style).Build();
        ASSERT_TRUE(dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), c.child ? &parent : nullptr));
        EXPECT_EQ(dialog.IsFlatFrame(), c.flat);
        // The comparison works both ways: the child must keep the WS_BORDER that came with
        // WS_CAPTION, and the two plain pop-ups must not gain one.
        if (!c.flat) {
            // The system frame stays: the style keeps its border bits.
            EXPECT_EQ(::GetWindowLongPtrW(dialog.GetSafeHwnd(), GWL_STYLE) & WS_BORDER,
                      static_cast<LONG_PTR>(c.style & WS_BORDER));
        }
        dialog.DestroyWindow();
    }
}

// The flat frame is given around the client area the window was made with.
TEST_F(FlatDialogTest, CreationKeepsTheClientAreaAndDropsTheBorderStyle)
{
    const InterfaceScale scale(1.0);
    CFlatWindowBase<CWnd> window;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;
    const RECT requested{100, 100, 500, 400};
    // This is the client area the system frame would leave inside the requested rectangle, and it
    // is the fixed point of the conversion: the outer rectangle follows from it, not from the
    // requested 400 x 300.
    const RECT expectedClient = platform::DefaultClientRect(style, 0, requested);
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"Plain", style, 100, 100, 400, 300, nullptr, 0));
    ASSERT_TRUE(window.IsFlatFrame());
    CRect client;
    window.GetClientRect(&client);
    window.ClientToScreen(&client);
    EXPECT_EQ(client, CRect(expectedClient));
    CRect frame;
    ::GetWindowRect(window.GetSafeHwnd(), &frame);
    // Around the client area go a border of 1 at the left, right and bottom, and the caption of
    // 31, whose height already includes the top border.
    EXPECT_EQ(frame, CRect(client.left - 1, client.top - 31, client.right + 1, client.bottom + 1));
    // Without WS_BORDER the style no longer holds the whole of WS_CAPTION, so a test for that full
    // pattern would fail; HasFlatCaption must still say yes.
    EXPECT_EQ(window.GetStyle() & WS_BORDER, 0u);
    EXPECT_TRUE(window.HasFlatCaption());
    EXPECT_TRUE(window.IsSizable());
    window.DestroyWindow();
}

TEST_F(FlatDialogTest, ReleaseOutsideThePressedButtonSendsNoCommand)
{
    const InterfaceScale scale(1.0);
    struct Case {
        const char* name;
        POINT release; // window coordinates
        // Whether the window keeps the button-up to itself. Otherwise it goes on to the default
        // handling, which the dialog counts in defaultButtonUps.
        bool consumed;
        std::vector<WPARAM> commands;
    };
    // The press is on the close button each time. A release over a different button is swallowed
    // without a command, so neither button fires; away from the buttons the release is passed on,
    // but the press still ends.
    const Case cases[] = {
        {"over the pressed close button", {376, 15}, true, {SC_CLOSE}},
        {"over the maximise button", {330, 15}, true, {}},
        {"on the caption", {200, 15}, false, {}},
        {"in the client area", {200, 150}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDialog dialog;
        ASSERT_TRUE(Make(dialog, Template(kSizableStyle | WS_VISIBLE), kPlace));
        const HWND window = dialog.GetSafeHwnd();
        // The move comes first because it makes the button hot, as a real pointer would before a
        // press.
        uitest::DeliverMouse(platform::InputKind::MouseMove, ScreenOf(window, {376, 15}));
        uitest::DeliverMouse(platform::InputKind::ButtonDown, ScreenOf(window, {376, 15}));
        qvtest::DrainQueue();
        EXPECT_EQ(dialog.GetPressedButton(), 3);
        // The capture brings the release to this window even when the pointer has left the button
        // by then.
        EXPECT_EQ(::GetCapture(), window);
        uitest::DeliverMouse(platform::InputKind::MouseMove, ScreenOf(window, c.release));
        uitest::DeliverMouse(platform::InputKind::ButtonUp, ScreenOf(window, c.release));
        qvtest::DrainQueue();
        EXPECT_EQ(dialog.GetPressedButton(), 0);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(dialog.commands, c.commands);
        EXPECT_EQ(dialog.defaultButtonUps, c.consumed ? 0 : 1);
        dialog.DestroyWindow();
    }
}

TEST_F(FlatDialogTest, CaptionButtonsPostTheirCommands)
{
    const InterfaceScale scale(1.0);
    struct Case {
        POINT point;
        WPARAM command;
    };
    for (const Case& c : {Case{{284, 15}, SC_MINIMIZE}, Case{{330, 15}, SC_MAXIMIZE}}) {
        SCOPED_TRACE(c.command);
        ProbeDialog dialog;
        ASSERT_TRUE(Make(dialog, Template(kSizableStyle | WS_VISIBLE), kPlace));
        const POINT screen = ScreenOf(dialog.GetSafeHwnd(), c.point);
        // The host hands over each event after the last was handled.
        for (const auto kind :
             {platform::InputKind::MouseMove, platform::InputKind::ButtonDown, platform::InputKind::ButtonUp}) {
            uitest::DeliverMouse(kind, screen);
            qvtest::DrainQueue();
        }
        qvtest::DrainQueue();
        // Comparing the whole list also catches a command sent twice or a second one beside it.
        EXPECT_EQ(dialog.commands, std::vector<WPARAM>{c.command});
        dialog.DestroyWindow();
    }
}

// The frame of a window made again from the same object is given around the client area of the
// template as the first one was, not around one measured with the first window's flat frame.
TEST_F(FlatDialogTest, WindowMadeAgainFromTheObjectHasTheSameFrame)
{
    const InterfaceScale scale(1.0);
    ProbeDialog dialog;
    // No place is passed, so the rectangles compared are the ones creation itself gave the window.
    ASSERT_TRUE(Make(dialog, Template()));
    CRect first;
    ::GetWindowRect(dialog.GetSafeHwnd(), &first);
    const CRect firstClient = ClientInWindow(dialog.GetSafeHwnd());
    dialog.DestroyWindow();
    // The flag has to fall with the window. Left set, it would have the second creation measured
    // as if the flat frame were already there.
    EXPECT_FALSE(dialog.IsFlatFrame());

    ASSERT_TRUE(Make(dialog, Template()));
    ASSERT_TRUE(dialog.IsFlatFrame());
    CRect second;
    ::GetWindowRect(dialog.GetSafeHwnd(), &second);
    EXPECT_EQ((std::array{second.left, second.top, second.right, second.bottom}),
              (std::array{first.left, first.top, first.right, first.bottom}));
    const CRect secondClient = ClientInWindow(dialog.GetSafeHwnd());
    EXPECT_EQ((std::array{secondClient.left, secondClient.top, secondClient.right, secondClient.bottom}),
              (std::array{firstClient.left, firstClient.top, firstClient.right, firstClient.bottom}));
    dialog.DestroyWindow();
}

// A window destroyed while a caption button or an edge is held leaves nothing of that press to
// the window made next from the same object: its buttons press and post again, and its frame
// refreshes start anew.
TEST_F(FlatDialogTest, DestroyingMidPressLeavesTheNextWindowOfTheObjectFresh)
{
    const InterfaceScale scale(1.0);
    struct Case {
        const char* name;
        POINT press; // window coordinates
    };
    // The two presses start different kinds of tracking, a held caption button and a resize; both
    // take the capture and both are cut off by the destruction.
    const Case cases[] = {
        {"close button", {376, 15}},
        {"left border", {0, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDialog dialog;
        ASSERT_TRUE(Make(dialog, Template(kSizableStyle | WS_VISIBLE), kPlace));
        HWND window = dialog.GetSafeHwnd();
        ::SendMessageW(window, WM_TIMER, CFlatDialog::kRefreshTimerId, 0);
        qvtest::DrainQueue();
        // The tick lifts the count from the 1 of a new visible dialog to 2, so that the 1 expected
        // from the second window can only come from a reset.
        ASSERT_EQ(dialog.GetRefreshCount(), 2);
        uitest::DeliverMouse(platform::InputKind::MouseMove, ScreenOf(window, c.press));
        uitest::DeliverMouse(platform::InputKind::ButtonDown, ScreenOf(window, c.press));
        qvtest::DrainQueue();
        // Without the capture no press would be under way, and the checks after the destruction
        // would pass for nothing.
        ASSERT_EQ(::GetCapture(), window);
        dialog.DestroyWindow();
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(dialog.GetPressedButton(), 0);
        EXPECT_EQ(dialog.GetHotButton(), 0);
        EXPECT_FALSE(dialog.CFlatWindowShadowOwner::IsResizing());

        ASSERT_TRUE(Make(dialog, Template(kSizableStyle | WS_VISIBLE), kPlace));
        window = dialog.GetSafeHwnd();
        EXPECT_EQ(dialog.GetRefreshCount(), 1);
        // The record belongs to the C++ object and outlives its window, so it is emptied before
        // the new window's click.
        dialog.commands.clear();
        const POINT minimize = ScreenOf(window, {284, 15});
        for (const auto kind :
             {platform::InputKind::MouseMove, platform::InputKind::ButtonDown, platform::InputKind::ButtonUp}) {
            uitest::DeliverMouse(kind, minimize);
            qvtest::DrainQueue();
        }
        // A full click on another button shows that no pressed or resizing state of the old window
        // swallows it.
        EXPECT_EQ(dialog.commands, std::vector<WPARAM>{SC_MINIMIZE});
        dialog.DestroyWindow();
    }
}

namespace {

// A plain window that counts the text queries and frame paints that reach it.
class TextProbeWindow : public CFlatWindowBase<CWnd> {
public:
    int textQueries = 0;
    int framePaints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is counted first and then passed on unchanged, so the probe does not alter
        // how the window behaves.
        if (message == WM_GETTEXT || message == WM_GETTEXTLENGTH)
            ++textQueries;
        if (message == WM_NCPAINT)
            ++framePaints;
        return CFlatWindowBase<CWnd>::WindowProc(message, wParam, lParam);
    }
};

}

// A new title repaints a flat frame; a window without the flat frame gets its text set exactly as
// before, with no queries of its own text around it.
TEST_F(FlatDialogTest, NewTitleRepaintsOnlyAFlatFrame)
{
    struct Case {
        const char* name;
        DWORD style;
        const wchar_t* text;
        bool flat;
        bool repainted;
    };
    // Setting the same text must not repaint, so a flat window has to know its old title, and that
    // takes queries. The last case makes sure a window without the flat frame does not pay for
    // them.
    const Case cases[] = {
        {"flat, new text", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, L"Other", true, true},
        {"flat, same text", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, L"Plain", true, false},
        {"not flat", WS_POPUP | WS_VISIBLE, L"Other", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextProbeWindow window;
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"Plain", c.style, 100, 100, 400, 300, nullptr, 0));
        // Creating a visible window paints and may ask for the text, so that work is finished and
        // the counters are zeroed before the one call under test.
        qvtest::DrainQueue();
        ASSERT_EQ(window.IsFlatFrame(), c.flat);
        window.textQueries = 0;
        window.framePaints = 0;
        window.SetWindowText(c.text);
        // Only whether a repaint happened is fixed, not how many paint messages it took.
        EXPECT_EQ(window.framePaints > 0, c.repainted);
        if (!c.flat) {
            EXPECT_EQ(window.textQueries, 0);
        }
        window.DestroyWindow();
    }
}

// The window layer names a caption button's point HTCAPTION, as the window answered it; only the
// caption and the icon of a window with a maximise box toggle the maximised state.
TEST_F(FlatDialogTest, DoubleClickOnTheCaptionMaximises)
{
    const InterfaceScale scale(1.0);
    struct Case {
        const char* name;
        DWORD style;
        POINT point; // window coordinates
        std::vector<WPARAM> commands;
    };
    // The message names HTCAPTION in every case, so only the point tells a button from the
    // caption: 330 lies in the maximise button's 307 to 353 and must give nothing, while 200 is
    // left of all buttons. The fixed dialog has the same point on its caption but no box to
    // maximise with.
    const Case cases[] = {
        {"caption", kSizableStyle, {200, 15}, {SC_MAXIMIZE}},
        {"maximise button", kSizableStyle, {330, 15}, {}},
        {"close button", kSizableStyle, {376, 15}, {}},
        {"caption without maximise box", kFixedStyle, {200, 15}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDialog dialog;
        ASSERT_TRUE(Make(dialog, Template(c.style), kPlace));
        const POINT screen = ScreenOf(dialog.GetSafeHwnd(), c.point);
        ::SendMessageW(dialog.GetSafeHwnd(), WM_NCLBUTTONDBLCLK, HTCAPTION, PointParameter(screen.x, screen.y));
        qvtest::DrainQueue();
        EXPECT_EQ(dialog.commands, c.commands);
        dialog.DestroyWindow();
    }
}

TEST_F(FlatDialogTest, GreyedCloseItemKeepsTheCloseButtonCold)
{
    const InterfaceScale scale(1.0);
    ProbeDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(kSizableStyle | WS_VISIBLE), kPlace));
    const HWND window = dialog.GetSafeHwnd();
    ::EnableMenuItem(::GetSystemMenu(window, FALSE), static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND | MF_GRAYED);
    // The system menu's SC_CLOSE item decides whether the close button works. Once it is greyed, a
    // move must not heat the button, and the click that follows must neither press it nor post
    // SC_CLOSE.
    const POINT close = ScreenOf(window, {376, 15});
    uitest::DeliverMouse(platform::InputKind::MouseMove, close);
    qvtest::DrainQueue();
    EXPECT_EQ(dialog.GetHotButton(), 0);
    uitest::DeliverMouse(platform::InputKind::ButtonDown, close);
    uitest::DeliverMouse(platform::InputKind::ButtonUp, close);
    qvtest::DrainQueue();
    EXPECT_EQ(dialog.GetPressedButton(), 0);
    EXPECT_TRUE(dialog.commands.empty());
    dialog.DestroyWindow();
}

TEST_F(FlatDialogTest, PauseKeyRecomputesTheFrame)
{
    ProbeDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(kSizableStyle | WS_VISIBLE), kPlace));
    ::SetActiveWindow(dialog.GetSafeHwnd());
    // The dialog is active so that the key reaches it, and frame updates still queued from
    // creation are run off, or they would add to the count read next.
    qvtest::PumpDialogInput();
    const int before = dialog.calcSizes;
    qvtest::PressKey(VK_PAUSE);
    EXPECT_EQ(dialog.calcSizes, before + 1);
    dialog.DestroyWindow();
}

TEST_F(FlatDialogTest, ScaleOneAndAHalfKeepsAWholeBorder)
{
    const InterfaceScale scale(1.5);
    ProbeDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(), kPlace));
    // Border trunc(1.5) x 1 = 1; caption int(1.5 x 30) + 1 = 46; buttons int(46 x 1.5) = 69.
    EXPECT_EQ(ClientInWindow(dialog.GetSafeHwnd()), CRect(1, 46, 399, 299));
    // The buttons are laid from the inner right edge, 399: 399 - 69 = 330, 330 - 69 = 261 and 261
    // - 69 = 192. They start below the top border at 1 and end with the caption at 46.
    const FlatCaptionLayout layout = dialog.GetCurrentCaptionLayout();
    EXPECT_EQ(layout.close, CRect(330, 1, 399, 46));
    EXPECT_EQ(layout.maximize, CRect(261, 1, 330, 46));
    EXPECT_EQ(layout.minimize, CRect(192, 1, 261, 46));
    dialog.DestroyWindow();
}

// The second monitor of two, its work area short of its bottom by a task bar.
TEST_F(FlatDialogTest, MaximisedDialogFillsTheWorkAreaOfItsMonitor)
{
    const InterfaceScale scale(1.0);
    // The display is replaced before the dialog exists, so the dialog is created and maximised
    // with these two monitors. The second one's work area ends at 728, 40 rows above the monitor's
    // bottom.
    m_host = platform::UseHeadlessDisplay(
        {{{0, 0, 800, 600}, {0, 0, 800, 600}, true}, {{800, 0, 1824, 768}, {800, 0, 1824, 728}, false}});
    ASSERT_TRUE(m_host);
    ProbeDialog dialog;
    // The rectangle lies wholly on the second monitor, which makes that monitor's work area the
    // one to fill.
    ASSERT_TRUE(Make(dialog, Template(kSizableStyle | WS_VISIBLE), RECT{900, 100, 1300, 400}));
    ::ShowWindow(dialog.GetSafeHwnd(), SW_MAXIMIZE);
    qvtest::DrainQueue();
    CRect window;
    ::GetWindowRect(dialog.GetSafeHwnd(), &window);
    EXPECT_EQ(window, CRect(800, 0, 1824, 728));
    // A caption of 23 and no border.
    EXPECT_EQ(ClientInWindow(dialog.GetSafeHwnd()), CRect(0, 23, 1024, 728));
    // The caption shrinks to 23 but its buttons do not: 31 x 1.5 cut to 46 gives a close button
    // from 1024 - 46 = 978.
    const FlatCaptionLayout layout = dialog.GetCurrentCaptionLayout();
    EXPECT_EQ(layout.caption, CRect(0, 0, 1024, 23));
    // The buttons keep the width of the normal caption: int(31 x 1.5).
    EXPECT_EQ(layout.close, CRect(978, 0, 1024, 23));
    // Column 0 would size a normal window; with no border left when maximised, it belongs to the
    // client area.
    EXPECT_EQ(HitAt(dialog.GetSafeHwnd(), {0, 100}), HTCLIENT);
    dialog.DestroyWindow();
}

TEST_F(FlatDialogTest, MaximumTrackSizeCoversTheVirtualScreen)
{
    // Together the monitors span 800 + 1024 = 1824 across, and the taller one gives the height of
    // 768.
    m_host = platform::UseHeadlessDisplay(
        {{{0, 0, 800, 600}, {0, 0, 800, 600}, true}, {{800, 0, 1824, 768}, {800, 0, 1824, 768}, false}});
    ASSERT_TRUE(m_host);
    ProbeDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(), kPlace));
    MINMAXINFO info{};
    // A limit far too small is put in first, so the expected numbers can only come from the
    // dialog's own answer.
    info.ptMaxTrackSize = POINT{100, 100};
    ::SendMessageW(dialog.GetSafeHwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // 1824 x 768 and twice the frame of 4.
    EXPECT_EQ(info.ptMaxTrackSize.x, 1832);
    EXPECT_EQ(info.ptMaxTrackSize.y, 776);
    dialog.DestroyWindow();
}

TEST_F(FlatDialogTest, ActivationFollowsTheEnabledState)
{
    ProbeDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(), kPlace));
    const HWND window = dialog.GetSafeHwnd();
    // WM_NCACTIVATE is answered TRUE in every state, because FALSE on a deactivation would tell
    // Windows to refuse the change. The state shown is therefore read from IsCaptionActive.
    EXPECT_EQ(::SendMessageW(window, WM_NCACTIVATE, TRUE, 0), TRUE);
    EXPECT_TRUE(dialog.IsCaptionActive());
    EXPECT_EQ(::SendMessageW(window, WM_NCACTIVATE, FALSE, 0), TRUE);
    EXPECT_FALSE(dialog.IsCaptionActive());
    ::EnableWindow(window, FALSE);
    // A disabled window accepts the message but must not look active.
    EXPECT_EQ(::SendMessageW(window, WM_NCACTIVATE, TRUE, 0), TRUE);
    EXPECT_FALSE(dialog.IsCaptionActive());
    dialog.DestroyWindow();
}

TEST_F(FlatDialogTest, StyleChangesFollowTheFlags)
{
    ProbeDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(), kPlace));
    // SWP_FRAMECHANGED makes ModifyStyle follow the change with a SetWindowPos, so the client area
    // is calculated again for the new style.
    dialog.ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    EXPECT_FALSE(dialog.IsSizable());
    dialog.ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    EXPECT_FALSE(dialog.HasFlatCaption());
    // With the caption gone, just the 1-pixel border remains above the client area.
    EXPECT_EQ(ClientInWindow(dialog.GetSafeHwnd()).top, 1);
    // WS_CAPTION brings WS_BORDER back with it, and the window has to strip that bit again while
    // keeping the caption and the sizing frame.
    dialog.ModifyStyle(0, WS_CAPTION | WS_THICKFRAME, SWP_FRAMECHANGED);
    EXPECT_TRUE(dialog.HasFlatCaption());
    EXPECT_TRUE(dialog.IsSizable());
    EXPECT_EQ(dialog.GetStyle() & WS_BORDER, 0u);
    dialog.ModifyStyleEx(0, WS_EX_TOOLWINDOW);
    EXPECT_TRUE(dialog.IsToolWindowFrame());
    dialog.DestroyWindow();
}

// The first update starts the refresh timer; its ten ticks each post one more update.
TEST_F(FlatDialogTest, RefreshTimerPostsTenUpdatesAndStops)
{
    ProbeDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(kSizableStyle | WS_VISIBLE), kPlace));
    const HWND window = dialog.GetSafeHwnd();
    // The update made while the visible dialog was created counts as the first.
    ASSERT_EQ(dialog.GetRefreshCount(), 1);
    // Two ticks more than the timer has updates for: ticks 11 and 12 must leave the frame
    // calculation alone.
    for (int tick = 1; tick <= 12; ++tick) {
        SCOPED_TRACE(tick);
        // The ticks are sent by hand, so the test does not wait for real time. Each update is
        // posted, which is why calcSizes is compared after the drain.
        const int before = dialog.calcSizes;
        ::SendMessageW(window, WM_TIMER, CFlatDialog::kRefreshTimerId, 0);
        qvtest::DrainQueue();
        EXPECT_EQ(dialog.calcSizes, before + (tick <= 10 ? 1 : 0));
    }
    dialog.DestroyWindow();
}

TEST_F(FlatDialogTest, RightButtonOnTheCaptionOpensTheSystemMenuThere)
{
    ProbeDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(), kPlace));
    // The menus install their handler with the first system menu; this one only records.
    static std::vector<POINT> opened;
    // The list is static so that the lambda can reach it without a capture, and therefore keeps
    // its entries if the test runs again in the same process.
    opened.clear();
    platform::SetSystemMenuHandler([](HWND, POINT screen) { opened.push_back(screen); });
    const HWND window = dialog.GetSafeHwnd();
    const POINT caption = ScreenOf(window, {150, 15});
    ::SendMessageW(window, WM_NCRBUTTONDOWN, HTCAPTION, PointParameter(caption.x, caption.y));
    EXPECT_EQ(::GetCapture(), window);
    // The press carries screen coordinates, but WM_RBUTTONUP carries client ones. A point on the
    // caption lies above the client area, so its y is negative here and the window must turn it
    // back into the same screen point.
    POINT client = caption;
    ::ScreenToClient(window, &client);
    ::SendMessageW(window, WM_RBUTTONUP, 0, PointParameter(client.x, client.y));
    EXPECT_EQ(::GetCapture(), nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].x, caption.x);
    EXPECT_EQ(opened[0].y, caption.y);
    // The handler is shared by the process, so it is removed before later tests can record into
    // this list.
    platform::SetSystemMenuHandler(nullptr);
    dialog.DestroyWindow();
}

// A tool window draws only its top border strip: the side and bottom strips are cut away.
TEST_F(FlatDialogTest, RegionIsTheVisibleRectangle)
{
    const InterfaceScale scale(1.0);
    struct Case {
        const char* name;
        DWORD exStyle;
        CRect region;
    };
    // At 400 x 300 the cut takes column 0, column 399 and row 299 away, which leaves (1, 0) to
    // (399, 299).
    const Case cases[] = {
        {"dialog", 0, CRect(0, 0, 400, 300)},
        {"tool window", WS_EX_TOOLWINDOW, CRect(1, 0, 399, 299)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeDialog dialog;
        ASSERT_TRUE(Make(dialog, Template(), kPlace));
        // Setting the size the window already has would change nothing, so it goes to 300 x 200
        // and back to the 400 x 300 the expected rectangle is given in.
        if (c.exStyle != 0) {
            dialog.ModifyStyleEx(0, c.exStyle);
            // The next size change gives the window its new shape.
            ::SetWindowPos(dialog.GetSafeHwnd(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            ::SetWindowPos(dialog.GetSafeHwnd(), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        RECT box{};
        // GetWindowRgn copies into a region that must already exist, so an empty one is made
        // first; the copy belongs to the test, which deletes it. ERROR would mean that the window
        // has no region set.
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(::GetWindowRgn(dialog.GetSafeHwnd(), region), ERROR);
        ::GetRgnBox(region, &box);
        EXPECT_EQ((std::array{box.left, box.top, box.right, box.bottom}),
                  (std::array{c.region.left, c.region.top, c.region.right, c.region.bottom}));
        ::DeleteObject(region);
        dialog.DestroyWindow();
    }
}

namespace {

// Each case writes its setting before the first read of it in its process: the switches are
// kept for the run.
class FlatSwitchTest : public FlatDialogTest {
protected:
    // Whether a dialog and a plain sizable window get the flat frame, and whether the dialog
    // made shadows once shown.
    void Expect(bool dialogFlat, bool windowFlat)
    {
        ProbeDialog dialog;
        ASSERT_TRUE(Make(dialog, Template(kSizableStyle | WS_VISIBLE), kPlace));
        EXPECT_EQ(dialog.IsFlatFrame(), dialogFlat);
        // The shadows must go with the frame: a dialog left with the system frame must not have
        // made any.
        EXPECT_EQ(dialog.GetShadow(CFlatWindowShadowOwner::ShadowSide::Left) != nullptr, dialogFlat);
        if (!dialogFlat) {
            // The system frame: the default client area of the style.
            const RECT expected =
                platform::DefaultClientRect(dialog.GetStyle(), dialog.GetExStyle(), RECT{0, 0, 400, 300});
            EXPECT_EQ(ClientInWindow(dialog.GetSafeHwnd()), CRect(expected));
        }
        dialog.DestroyWindow();

        // The same check on a window that is no dialog, because the two kinds have switches of
        // their own.
        CFlatWindowBase<CWnd> window;
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"Plain", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 100, 100,
                                    400, 300, nullptr, 0));
        EXPECT_EQ(window.IsFlatFrame(), windowFlat);
        EXPECT_EQ(window.GetShadow(CFlatWindowShadowOwner::ShadowSide::Left) != nullptr, windowFlat);
        window.DestroyWindow();
    }
};

}

TEST_F(FlatSwitchTest, FlatWindowOffKeepsEverySystemFrame)
{
    const flatshadowtest::StoredSetting switchedOff(L"FlatWindow", 0);
    ASSERT_TRUE(switchedOff.Written());
    // With FlatWindow at 0 the dialog loses its flat frame too, although its own switch was not
    // touched.
    Expect(false, false);
}

TEST_F(FlatSwitchTest, FlatDialogOffKeepsTheSystemFrameOfDialogsOnly)
{
    const flatshadowtest::StoredSetting switchedOff(L"FlatDialog", 0);
    ASSERT_TRUE(switchedOff.Written());
    // Turning FlatDialog off leaves the plain window flat, so this switch does not reach beyond
    // dialogs.
    Expect(false, true);
}

TEST_F(FlatSwitchTest, TheSwitchSetByTheScalerDecidesForLaterDialogs)
{
    // The call works within the running process, in contrast to the stored settings, and Expect
    // makes new windows each time. Switching back on shows that the change can be undone for
    // dialogs made afterwards.
    SetFlatDialogsEnabled(false);
    Expect(false, true);
    SetFlatDialogsEnabled(true);
    Expect(true, true);
}

// The theme change applies the window's shape anew: here the one of a window that became a tool
// window without a size change.
TEST_F(FlatDialogTest, ThemeChangeAppliesTheRegionAgain)
{
    const InterfaceScale scale(1.0);
    ProbeDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(), kPlace));
    // No size change follows, so the window still has the region of a normal dialog, (0, 0) to
    // (400, 300), until the theme message arrives.
    dialog.ModifyStyleEx(0, WS_EX_TOOLWINDOW);
    ::SendMessageW(dialog.GetSafeHwnd(), ChangeVisualManagerMessage(), 0, 0);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(dialog.GetSafeHwnd(), region), ERROR);
    RECT box{};
    ::GetRgnBox(region, &box);
    ::DeleteObject(region);
    // The same cut as for a resized tool window: one column at each side and the bottom row are
    // gone, and the top row stays.
    EXPECT_EQ((std::array{box.left, box.top, box.right, box.bottom}), (std::array{1, 0, 399, 299}));
    dialog.DestroyWindow();
}
