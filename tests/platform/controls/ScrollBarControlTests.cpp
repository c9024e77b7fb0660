// The "ScrollBar" control: its messages and their rules, its geometry, mouse tracking with the
// repeats driven by timer messages, its keys, colours and creation styles.
#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/ScrollBarTracker.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "tests/ScrollBarTestSupport.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One scroll notification as the parent window received it. BarParentProcedure splits the message
// into these fields and appends them to g_scrolled; a test then compares that list with the
// sequence it expects, so the order and number of notifications are checked as well as their
// contents.
struct Scrolled {
    UINT message;
    WORD code;
    WORD high;
    LPARAM lParam;
    // The defaulted comparison covers all four fields and is what lets whole vectors of records be
    // compared in one EXPECT_EQ.
    bool operator==(const Scrolled&) const = default;
};
// The window procedure is a free function with no access to the fixture, so it shares its results
// through these globals. SetUp resets them, since they would otherwise carry over from one test to
// the next.
std::vector<Scrolled> g_scrolled;
// Null leaves the track's colour to DefWindowProcW. The test that sets a brush owns it and deletes
// it.
HBRUSH g_trackBrush = nullptr;
// Read as the parent hears of each notification: the bar's track position.
HWND g_readTrackOf = nullptr;
// Runs parallel to g_scrolled while g_readTrackOf is set: entry n is the track position seen
// during notification n.
std::vector<int> g_trackPositions;

// Receives what the bars send to their parent. Scroll messages are recorded and answered with 0
// without moving the bar, so a position changes only when a test sets it; that is why a drag ends
// with the thumb back where it began.
LRESULT BarParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The low word of wParam is the SB_ code, the high word the 16-bit position, and lParam
        // the handle of the bar control.
        g_scrolled.push_back({message, LOWORD(wParam), HIWORD(wParam), lParam});
        if (g_readTrackOf != nullptr) {
            // The fields run size, mask, minimum, maximum, page, position, track position. The
            // query has to be made inside the notification, because the value belongs to the drag
            // in progress and would be gone once the mouse calls return.
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(g_readTrackOf, SB_CTL, &info);
            g_trackPositions.push_back(info.nTrackPos);
        }
        return 0;
    case WM_CTLCOLORSCROLLBAR:
        // The null check matters: answering 0 here would hand the bar no brush, whereas breaking
        // out lets the default procedure supply one.
        if (g_trackBrush != nullptr)
            return reinterpret_cast<LRESULT>(g_trackBrush);
        break;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A parent pop-up at (0, 0) of 400 x 400, without a frame, so that its client points are screen
// points; the tests' bars are its children.
class ScrollBarControl : public ::testing::Test {
protected:
    // Input state and globals are reset before the parent exists, so nothing recorded earlier can
    // reach this test. The parent is visible because IsWindowVisible on a child also depends on
    // its ancestors.
    void SetUp() override
    {
        platform::ResetInputState();
        g_scrolled.clear();
        g_trackBrush = nullptr;
        g_readTrackOf = nullptr;
        g_trackPositions.clear();
        m_parent = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvBarParent", BarParentProcedure), L"",
                                   WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    // Destroying the parent destroys the bars that are still its children, so most tests leave
    // theirs alone. Pumping afterwards removes mouse messages left in the queue, and the input
    // state is reset last.
    void TearDown() override
    {
        DestroyWindow(m_parent);
        PumpInput();
        platform::ResetInputState();
    }
    // A bar at (x, y) of width x height, as a child of the parent.
    HWND Bar(DWORD style, int x, int y, int width, int height) const
    {
        // For a child window the menu argument carries the control identifier, here 7.
        const HWND bar = CreateWindowExW(0, L"ScrollBar", L"", WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                         m_parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(7)), nullptr,
                                         nullptr);
        // EXPECT is used rather than ASSERT because a fatal assertion can only return from a
        // function of type void.
        EXPECT_NE(bar, nullptr);
        return bar;
    }
    // The vertical bar of the "Done when" geometry: 17 x 234 at (100, 50), its track 200
    // pixels between the arrows, range 0..99 with a page of 10.
    HWND StandardBar() const
    {
        const HWND bar = Bar(SBS_VERT, 100, 50, 17, 234);
        // The highest position is maximum - page + 1 = 99 - 10 + 1 = 90, and the thumb is 200 * 10
        // / 100 = 20 pixels long. Its travel is thus 180 pixels for 90 positions, or 2 pixels a
        // position, which the numbers in the tests below rely on.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
        SetScrollInfo(bar, SB_CTL, &info, TRUE);
        return bar;
    }
    // Injects one mouse event in screen coordinates and dispatches it at once, so its
    // notifications are already in g_scrolled when the call returns.
    static void Mouse(platform::InputKind kind, POINT screen)
    {
        qvtest::InjectScrollBarMouse(kind, screen);
        PumpInput();
    }
    // Mouse messages only: the bar's real repeat timer never runs in a test.
    static void PumpInput()
    {
        MSG message;
        // The message filter leaves WM_TIMER in the queue. Tests send the timer message
        // themselves, which makes the number of repeats exact and independent of elapsed time.
        while (PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
            DispatchMessageW(&message);
    }
    // Asks the control by message for its rectangle, thumb and part states. The size must be
    // filled in first, as a wrong one is refused. In rgstate, index 0 is the bar, 1 the first
    // arrow, 2 the page area before the thumb, 3 the thumb, 4 the page area after it and 5 the
    // second arrow.
    static SCROLLBARINFO BarInfo(HWND bar)
    {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(SendMessageW(bar, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info)));
        return info;
    }
    // Builds the record expected from a vertical bar. The high word is 0 except for the two thumb
    // codes, which carry a position.
    static Scrolled Vertical(WORD code, WORD high, HWND bar)
    {
        return Scrolled{WM_VSCROLL, code, high, reinterpret_cast<LPARAM>(bar)};
    }

    HWND m_parent = nullptr;
};

TEST_F(ScrollBarControl, SettingTheBarFollowsTheRulesAndNeverHidesIt)
{
    const HWND bar = Bar(SBS_VERT, 100, 50, 17, 234);
    // A new control's range is empty.
    int minimum = -1;
    // Starting at -1 shows that the message really wrote its results, since the expected values
    // are both 0.
    int maximum = -1;
    SendMessageW(bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 0);
    for (const qvtest::ScrollInfoCase& c : qvtest::kScrollInfoCases) {
        SCOPED_TRACE(c.what);
        // The cases share one bar, and some leave its arrows disabled, so arrows and values are
        // both put back to the common start before each case.
        SendMessageW(bar, SBM_ENABLE_ARROWS, ESB_ENABLE_BOTH, 0);
        SendMessageW(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&qvtest::kScrollStart));
        EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &c.info, TRUE), c.result);
        qvtest::ExpectValuesOfCase(bar, SB_CTL, c);
        EXPECT_TRUE(IsWindowVisible(bar));
        const SCROLLBARINFO described = BarInfo(bar);
        // Bit 1 is STATE_SYSTEM_UNAVAILABLE. Both arrows, indexes 1 and 5, must agree with the
        // case.
        EXPECT_EQ((described.rgstate[1] & 1) != 0, c.arrowsDisabled);
        EXPECT_EQ((described.rgstate[5] & 1) != 0, c.arrowsDisabled);
    }
    // A record of the wrong size is refused by the reading side too.
    SCROLLINFO shortInfo{20, SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_EQ(SendMessageW(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&shortInfo)), 0);
    SCROLLBARINFO shortBar{};
    // The full SCROLLBARINFO takes 60 bytes: 4 for the size, 16 for the rectangle, 16 for four
    // integers and 24 for six states.
    shortBar.cbSize = 56;
    EXPECT_EQ(SendMessageW(bar, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&shortBar)), 0);
}

TEST_F(ScrollBarControl, PositionAndRangeMessagesAnswerWhatTheyReplaced)
{
    const HWND bar = StandardBar();
    EXPECT_EQ(SendMessageW(bar, SBM_SETPOS, 40, TRUE), 0);
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 40);
    // 200 lies beyond the last reachable position, so 90 is stored; the return value is the
    // position before the call, 40.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 200, TRUE), 40);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 90);
    // A narrower range moves the position: the old one is answered; an unmoved one answers 0.
    EXPECT_EQ(SendMessageW(bar, SBM_SETRANGE, 0, 50), 90);
    // With the page still 10, the range 0..50 allows positions up to 50 - 10 + 1 = 41. Widening it
    // to 0..60 raises the limit to 51, so 41 stays and the next message answers 0.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 41);
    EXPECT_EQ(SendMessageW(bar, SBM_SETRANGEREDRAW, 0, 60), 0);
    int minimum = -1;
    int maximum = -1;
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &minimum, &maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 60);
    // A maximum below the minimum is accepted but stored as the empty range 0..0, not as given.
    EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 5, 2, TRUE));
    EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &minimum, &maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 0);
    // Arrows: changed or not.
    EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP));
    EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP));
    EXPECT_EQ(SendMessageW(bar, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_WANTARROWS));
    // For SB_CTL the bar is the window itself, so hiding the bar hides that window.
    EXPECT_TRUE(ShowScrollBar(bar, SB_CTL, FALSE));
    EXPECT_FALSE(IsWindowVisible(bar));
}

TEST_F(ScrollBarControl, TheThumbTakesItsShareOfTheTrackAndShortBarsHalveTheirArrows)
{
    const HWND bar = StandardBar();
    SCROLLBARINFO info = BarInfo(bar);
    EXPECT_TRUE(SameRect(info.rcScrollBar, RECT{100, 50, 117, 284}));
    // Thumb offsets count from the top of the bar, not from the screen: 17 is the first pixel
    // after the upper arrow.
    EXPECT_EQ(info.xyThumbTop, 17);
    EXPECT_EQ(info.xyThumbBottom, 37);
    EXPECT_EQ(info.dxyLineButton, 17);
    EXPECT_EQ(info.rgstate[0], 0u);
    // 0x8000 is STATE_SYSTEM_INVISIBLE, which here marks a part without any extent.
    EXPECT_EQ(info.rgstate[2], 0x8000u) << "the page before the thumb is empty at the minimum";
    SetScrollPos(bar, SB_CTL, 90, TRUE);
    info = BarInfo(bar);
    // At the last position the thumb begins at 17 + 180 = 197 and ends at 217, exactly where the
    // lower arrow starts.
    EXPECT_EQ(info.xyThumbTop, 197);
    EXPECT_EQ(info.xyThumbBottom, 217);

    // 30 pixels: two arrows of 15 and no thumb.
    const HWND shortBar = Bar(SBS_VERT, 200, 50, 17, 30);
    SCROLLINFO range{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 10, 0, 0};
    SetScrollInfo(shortBar, SB_CTL, &range, TRUE);
    info = BarInfo(shortBar);
    EXPECT_EQ(info.xyThumbTop, 0);
    EXPECT_EQ(info.xyThumbBottom, 0);
    EXPECT_EQ(info.rgstate[3], 0x8000u);
    UpdateWindow(m_parent);
    // The first arrow's raised frame ends with its dark line at row 14; the second begins at 15.
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    COLORREF colour = CLR_INVALID;
    // The bar's left edge is at 200 and its top at 50, so x = 208 runs down the middle of the
    // arrows and the added number is the row within the bar.
    ASSERT_TRUE(platform::ReadBackBufferPixel(m_parent, POINT{208, 50 + 14}, colour));
    EXPECT_EQ(colour, dark);
    ASSERT_TRUE(platform::ReadBackBufferPixel(m_parent, POINT{208, 50 + 15}, colour));
    EXPECT_NE(colour, dark);
    ASSERT_TRUE(platform::ReadBackBufferPixel(m_parent, POINT{208, 50 + 29}, colour));
    EXPECT_EQ(colour, dark);
}

TEST_F(ScrollBarControl, AHeldArrowStepsAtOnceThenAtEachTimerMessageWhileThePointerStaysOnIt)
{
    const HWND bar = StandardBar();
    // 275 is 225 along the bar, inside the lower arrow's 217..234. The press alone gives the first
    // SB_LINEDOWN.
    Mouse(platform::InputKind::ButtonDown, POINT{108, 275});
    EXPECT_EQ(GetCapture(), bar);
    SendMessageW(bar, WM_TIMER, platform::kScrollBarTimer, 0);
    SendMessageW(bar, WM_TIMER, platform::kScrollBarTimer, 0);
    // Off the arrow the repeats pause; back on it they go on.
    Mouse(platform::InputKind::MouseMove, POINT{108, 200});
    SendMessageW(bar, WM_TIMER, platform::kScrollBarTimer, 0);
    Mouse(platform::InputKind::MouseMove, POINT{108, 280});
    SendMessageW(bar, WM_TIMER, platform::kScrollBarTimer, 0);
    Mouse(platform::InputKind::ButtonUp, POINT{108, 280});
    // Four steps: one for the press, two for the first timer messages, none while off the arrow
    // and one after the return.
    const std::vector<Scrolled> expected{Vertical(SB_LINEDOWN, 0, bar), Vertical(SB_LINEDOWN, 0, bar),
                                         Vertical(SB_LINEDOWN, 0, bar), Vertical(SB_LINEDOWN, 0, bar),
                                         Vertical(SB_ENDSCROLL, 0, bar)};
    EXPECT_EQ(g_scrolled, expected);
    EXPECT_EQ(GetCapture(), nullptr);
    // Once released, a late timer message steps no more.
    SendMessageW(bar, WM_TIMER, platform::kScrollBarTimer, 0);
    EXPECT_EQ(g_scrolled.size(), expected.size());
}

TEST_F(ScrollBarControl, PressesOnThePageAreasAndTheUpArrowGiveTheirCodes)
{
    const HWND bar = StandardBar();
    SetScrollPos(bar, SB_CTL, 45, TRUE);   // thumb at 107..127 along the bar
    struct Case {
        const char* what;
        int along;
        WORD code;
    };
    // With the thumb at 107..127, the parts along the bar are the up arrow 0..17, page up 17..107,
    // page down 127..217 and the down arrow 217..234. Each offset falls well inside its part.
    const Case cases[] = {
        {"up arrow", 5, SB_LINEUP},
        {"page above the thumb", 60, SB_PAGEUP},
        {"page below the thumb", 180, SB_PAGEDOWN},
        {"down arrow", 230, SB_LINEDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_scrolled.clear();
        Mouse(platform::InputKind::ButtonDown, POINT{108, 50 + c.along});
        Mouse(platform::InputKind::ButtonUp, POINT{108, 50 + c.along});
        const std::vector<Scrolled> expected{Vertical(c.code, 0, bar), Vertical(SB_ENDSCROLL, 0, bar)};
        EXPECT_EQ(g_scrolled, expected);
    }
}

TEST_F(ScrollBarControl, AThumbDragTracksEachNewPositionThenTheLastOneAndTheEnd)
{
    const HWND bar = StandardBar();
    g_readTrackOf = bar;
    // The thumb (17..37) travels 180 pixels for positions 0..90.
    Mouse(platform::InputKind::ButtonDown, POINT{108, 50 + 27});
    // 18 of the 180 pixels of travel is a tenth, so the position becomes a tenth of 90, which is
    // 9; 36 pixels give 18. The pointer's place within the thumb, 10 pixels below its top, is kept
    // during the drag.
    Mouse(platform::InputKind::MouseMove, POINT{108, 50 + 27 + 18});
    Mouse(platform::InputKind::MouseMove, POINT{110, 50 + 27 + 18});   // across only: nothing new
    Mouse(platform::InputKind::MouseMove, POINT{108, 50 + 27 + 36});
    Mouse(platform::InputKind::ButtonUp, POINT{108, 50 + 27 + 36});
    const std::vector<Scrolled> expected{Vertical(SB_THUMBTRACK, 0, bar), Vertical(SB_THUMBTRACK, 9, bar),
                                         Vertical(SB_THUMBTRACK, 18, bar), Vertical(SB_THUMBPOSITION, 18, bar),
                                         Vertical(SB_ENDSCROLL, 0, bar)};
    EXPECT_EQ(g_scrolled, expected);
    // The press reports the unmoved position 0, the two moves 9 and 18, and the release 18 once
    // more. By SB_ENDSCROLL the drag is over and the track position reads as the bar's own
    // position, still 0.
    const std::vector<int> tracks{0, 9, 18, 18, 0};
    EXPECT_EQ(g_trackPositions, tracks);
    // The parent never moved the position: the thumb went back.
    EXPECT_EQ(BarInfo(bar).xyThumbTop, 17);
}

TEST_F(ScrollBarControl, APositionBeyond16BitsTravelsClampedAndWholeInTheTrackPosition)
{
    const HWND bar = Bar(SBS_HORZ, 50, 100, 234, 17);
    // A proportional thumb would be 200 * 1000 / 50001, under 4 pixels, so the minimum length of
    // 17 applies and leaves 183 pixels of travel. The highest position is 50000 - 1000 + 1 =
    // 49001.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 50000, 1000, 40000, 0};
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 40000);
    g_readTrackOf = bar;
    // The thumb (17 long) lies at 17 + 183 * 40000 / 49001 = 166 along the bar.
    Mouse(platform::InputKind::ButtonDown, POINT{50 + 170, 108});
    Mouse(platform::InputKind::ButtonUp, POINT{50 + 170, 108});
    const auto horizontal = [&](WORD code, WORD high) {
        return Scrolled{WM_HSCROLL, code, high, reinterpret_cast<LPARAM>(bar)};
    };
    // 40000 exceeds 0x7FFF, or 32767, the largest value the notification carries, so both thumb
    // codes report that limit. A parent needing the real position has to ask for SIF_TRACKPOS.
    const std::vector<Scrolled> expected{horizontal(SB_THUMBTRACK, 0x7FFF), horizontal(SB_THUMBPOSITION, 0x7FFF),
                                         horizontal(SB_ENDSCROLL, 0)};
    EXPECT_EQ(g_scrolled, expected);
    ASSERT_FALSE(g_trackPositions.empty());
    EXPECT_EQ(g_trackPositions.front(), 40000);
}

TEST_F(ScrollBarControl, AFocusedBarTakesTheArrowAndPageKeys)
{
    const HWND bar = StandardBar();
    struct Case {
        UINT key;
        WORD code;
    };
    // Left and right act on a vertical bar just as up and down do.
    const Case cases[] = {
        {VK_UP, SB_LINEUP},     {VK_LEFT, SB_LINEUP}, {VK_DOWN, SB_LINEDOWN}, {VK_RIGHT, SB_LINEDOWN},
        {VK_PRIOR, SB_PAGEUP},  {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},    {VK_END, SB_BOTTOM},
    };
    SetFocus(bar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        g_scrolled.clear();
        // The keys are sent straight to the bar instead of through the input queue. Key down and
        // key up together must give one code followed by SB_ENDSCROLL.
        SendMessageW(bar, WM_KEYDOWN, c.key, 0);
        SendMessageW(bar, WM_KEYUP, c.key, 0);
        const std::vector<Scrolled> expected{Vertical(c.code, 0, bar), Vertical(SB_ENDSCROLL, 0, bar)};
        EXPECT_EQ(g_scrolled, expected);
    }
    g_scrolled.clear();
    SendMessageW(bar, WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(g_scrolled.empty());
}

TEST_F(ScrollBarControl, TheParentsBrushFillsTheTrack)
{
    // The brush is set before the bar is created, so it is there for the first request for a track
    // colour.
    g_trackBrush = CreateSolidBrush(RGB(200, 0, 0));
    const HWND bar = StandardBar();
    SetScrollPos(bar, SB_CTL, 45, TRUE);
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    COLORREF colour = CLR_INVALID;
    // 60 lies in the track above the thumb, whose span at position 45 is 107..127; 117 is the
    // middle of the thumb.
    ASSERT_TRUE(platform::ReadBackBufferPixel(m_parent, POINT{108, 50 + 60}, colour));
    EXPECT_EQ(colour, RGB(200, 0, 0));
    ASSERT_TRUE(platform::ReadBackBufferPixel(m_parent, POINT{108, 50 + 117}, colour));
    EXPECT_EQ(colour, GetSysColor(COLOR_BTNFACE)) << "the thumb";
    // The bar goes first, so that no painting can still ask for the brush once it is deleted.
    DestroyWindow(bar);
    DeleteObject(g_trackBrush);
    g_trackBrush = nullptr;
}

TEST_F(ScrollBarControl, AlignmentStylesKeepTheStandardThicknessAndDisabledBarsTheirArrowsOff)
{
    struct Case {
        const char* what;
        DWORD style;
        RECT given;      // x, y, right, bottom in the parent
        RECT expected;
    };
    // The standard thickness is 17 pixels. Top and left alignment keep the near edge, giving 5 +
    // 17 = 22; bottom and right keep the far edge, giving 30 - 17 = 13. The length along the bar
    // is unchanged.
    const Case cases[] = {
        {"horizontal, top", SBS_HORZ | SBS_TOPALIGN, {5, 5, 100, 30}, {5, 5, 100, 22}},
        {"horizontal, bottom", SBS_HORZ | SBS_BOTTOMALIGN, {5, 5, 100, 30}, {5, 13, 100, 30}},
        {"vertical, left", SBS_VERT | SBS_LEFTALIGN, {5, 30, 30, 130}, {5, 30, 22, 130}},
        {"vertical, right", SBS_VERT | SBS_RIGHTALIGN, {5, 30, 30, 130}, {13, 30, 30, 130}},
        {"no alignment keeps the rectangle", SBS_VERT, {5, 30, 30, 130}, {5, 30, 30, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND bar = Bar(c.style, c.given.left, c.given.top, c.given.right - c.given.left,
                             c.given.bottom - c.given.top);
        RECT rect{};
        // The window rectangle is in screen coordinates, which match the parent's client points
        // because the parent sits at (0, 0) without a frame.
        GetWindowRect(bar, &rect);
        EXPECT_TRUE(SameRect(rect, c.expected)) << rect.left << "," << rect.top << "," << rect.right << ","
                                                << rect.bottom;
        DestroyWindow(bar);
    }
    const HWND disabled = Bar(SBS_VERT | WS_DISABLED, 100, 50, 17, 234);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 99, 10, 0, 0};
    SetScrollInfo(disabled, SB_CTL, &info, TRUE);
    EnableScrollBar(disabled, SB_CTL, ESB_DISABLE_BOTH);
    EXPECT_EQ(BarInfo(disabled).rgstate[1], 1u);
    // The same point that steps an enabled bar, on the lower arrow, must send the parent nothing
    // here.
    Mouse(platform::InputKind::ButtonDown, POINT{108, 275});
    Mouse(platform::InputKind::ButtonUp, POINT{108, 275});
    EXPECT_TRUE(g_scrolled.empty());
    // Enabling the window also clears the unavailable state of both arrows, with no separate
    // EnableScrollBar call.
    EnableWindow(disabled, TRUE);
    EXPECT_EQ(BarInfo(disabled).rgstate[1], 0u);
    EXPECT_EQ(BarInfo(disabled).rgstate[5], 0u);
}

TEST_F(ScrollBarControl, ItsAccessibleObjectIsAScrollBarWithItsPositionAsValue)
{
    const HWND bar = StandardBar();
    SetScrollPos(bar, SB_CTL, 40, TRUE);
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(bar, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    ASSERT_NE(object, nullptr);
    const VARIANT self = platform::VariantOfLong(CHILDID_SELF);
    VARIANT role;
    ASSERT_EQ(object->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_SCROLLBAR);
    BSTR value = nullptr;
    ASSERT_EQ(object->get_accValue(self, &value), S_OK);
    ASSERT_NE(value, nullptr);
    // A BSTR carries its own length, so the string is built from SysStringLen. The caller owns it
    // and frees it afterwards.
    EXPECT_EQ(std::wstring(value, SysStringLen(value)), L"40");
    SysFreeString(value);
    VARIANT state;
    ASSERT_EQ(object->get_accState(self, &state), S_OK);
    EXPECT_EQ(state.lVal & STATE_SYSTEM_UNAVAILABLE, 0);
    // A range the page covers, with SIF_DISABLENOSCROLL: both arrows off, the bar unavailable.
    SCROLLINFO covered{sizeof(SCROLLINFO), SIF_PAGE | SIF_DISABLENOSCROLL, 0, 0, 100, 0, 0};
    SetScrollInfo(bar, SB_CTL, &covered, TRUE);
    // The object obtained earlier is asked again, so its state has to follow the bar as it is now.
    ASSERT_EQ(object->get_accState(self, &state), S_OK);
    EXPECT_NE(state.lVal & STATE_SYSTEM_UNAVAILABLE, 0);
    object->Release();
}

}
