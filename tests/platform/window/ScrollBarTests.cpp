/*
 * Checks scroll bars on three levels: plain geometry and value packing, the tracker that turns a
 * press into notifications, and the bars that windows own, hit-test and paint; a last test covers
 * window edges. The tracker tests use FakeBar, which records notifications but never moves its own
 * position. The window tests inject mouse input and pump messages, while ScrolledProcedure logs
 * each scroll message in g_scrolled and runs the next step from g_onScroll. Those steps are how a
 * test acts while a press is still being tracked, so they are queued before the press, and the
 * last one injects the release.
 */
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/ScrollBarGeometry.h"
#include "platform/window/ScrollBarTracker.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "tests/ScrollBarTestSupport.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::ScrollBarPart;

// RECT has no equality operator of its own, so whole rectangles are compared here edge by edge.
// Two empty rectangles at different places count as different.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Drains the calling thread's queue: the null window handle takes messages for all of its windows.
// Messages posted by a handler meanwhile are dispatched too, so results can be checked as soon as
// this returns. PM_REMOVE is essential, since a message left in the queue would be found again
// without end.
void PumpAll()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// The thumb's length is track * page / (maximum - minimum + 1), here 200 * 10 / 100 = 20, but no
// less than an arrow. The rest of the track, 180 pixels, is spread over positions 0 to maximum -
// page + 1 = 90, so position 45 puts the thumb at 17 + 180 * 45 / 90 = 107. Without a page the
// last position is the maximum itself: 17 + 183 = 200.
TEST(ScrollBarGeometry, ArrowsThumbAndTrackFollowTheBarAndThePage)
{
    struct Case {
        const char* what;
        int length;   // of a vertical bar 17 wide
        // Filled in the order minimum, maximum, page, position: {0, 99, 10, 45} is page 10 of
        // 0..99 at position 45.
        platform::ScrollBarValues values;
        bool active;
        int arrow;
        bool thumb;
        // Counted from the start of the bar, not of the track, so 17 means right behind the first
        // arrow.
        int thumbStart;
        int thumbLength;
    };
    // A 234-pixel bar has a 200-pixel track between its two 17-pixel arrows.
    const Case cases[] = {
        {"page 10 of 0..99 takes a tenth of the track", 234, {0, 99, 10, 0}, true, 17, true, 17, 20},
        {"at the last position the thumb ends at the second arrow", 234, {0, 99, 10, 90}, true, 17, true, 197, 20},
        {"half way", 234, {0, 99, 10, 45}, true, 17, true, 107, 20},
        {"a small page still gets an arrow's length", 234, {0, 999, 1, 0}, true, 17, true, 17, 17},
        {"no page: an arrow's length", 234, {0, 100, 0, 100}, true, 17, true, 200, 17},
        {"a page over the whole range fills the track", 234, {0, 99, 100, 0}, true, 17, true, 17, 200},
        {"an inactive bar has no thumb", 234, {0, 99, 10, 0}, false, 17, false, 0, 0},
        {"an empty range has no thumb", 234, {0, 0, 0, 0}, true, 17, false, 0, 0},
        {"a track no longer than an arrow has no thumb", 51, {0, 99, 10, 0}, true, 17, false, 0, 0},
        {"a bar shorter than two arrows halves them", 30, {0, 99, 10, 0}, true, 15, false, 0, 0},
        {"and halves odd lengths down", 33, {0, 99, 10, 0}, true, 16, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::ScrollBarGeometry geometry =
            platform::MeasureScrollBar(RECT{0, 0, 17, c.length}, true, c.values, c.active);
        EXPECT_EQ(geometry.arrow, c.arrow);
        EXPECT_EQ(geometry.thumb, c.thumb);
        // The zeros in rows without a thumb only fill the columns; start and length are not
        // compared there.
        if (c.thumb) {
            EXPECT_EQ(geometry.thumbStart, c.thumbStart);
            EXPECT_EQ(geometry.thumbLength, c.thumbLength);
        }
        // The second arrow is placed from the far end, so an odd length leaves its spare pixel
        // before it: at 33 long, the arrow of 16 covers 17..33.
        EXPECT_TRUE(SameRect(geometry.PartRect(ScrollBarPart::SecondArrow),
                             RECT{0, c.length - c.arrow, 17, c.length}));
    }
}

// The points sit in pairs on both sides of each border, so a border that is off by one fails.
// Points are in the coordinates of the measured rectangle, and its right and bottom edges lie
// outside: x 333 is still the second arrow, x 334 and y 67 are nothing.
TEST(ScrollBarGeometry, HitTestsFindEachPartAlongAHorizontalBar)
{
    // 100..334 across, 50..67 down; thumb at 17 + 90 = 107 along, 20 long.
    const platform::ScrollBarGeometry geometry =
        platform::MeasureScrollBar(RECT{100, 50, 334, 67}, false, {0, 99, 10, 45}, true);
    struct Case {
        POINT point;
        ScrollBarPart part;
    };
    const Case cases[] = {
        {{99, 55}, ScrollBarPart::None},        {{100, 55}, ScrollBarPart::FirstArrow},
        {{116, 66}, ScrollBarPart::FirstArrow}, {{117, 55}, ScrollBarPart::PageBefore},
        {{206, 55}, ScrollBarPart::PageBefore}, {{207, 55}, ScrollBarPart::Thumb},
        {{226, 55}, ScrollBarPart::Thumb},      {{227, 55}, ScrollBarPart::PageAfter},
        {{316, 55}, ScrollBarPart::PageAfter},  {{317, 55}, ScrollBarPart::SecondArrow},
        {{333, 55}, ScrollBarPart::SecondArrow}, {{334, 55}, ScrollBarPart::None},
        {{200, 67}, ScrollBarPart::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(geometry.HitTest(c.point), c.part);
    }
    // Without a thumb there is nothing to divide the track, so a point that would be PageBefore on
    // the active bar is plain Track here.
    const platform::ScrollBarGeometry bare =
        platform::MeasureScrollBar(RECT{100, 50, 334, 67}, false, {0, 99, 10, 45}, false);
    EXPECT_EQ(bare.HitTest(POINT{200, 55}), ScrollBarPart::Track);
}

// Clamping differs from cutting off the upper bits: 40000 cut to 16 bits would be 0x9C40, which
// reads back as -25536 when taken as signed. Negative positions travel in two's complement, so -3
// becomes 0xFFFD.
TEST(ScrollBarValues, PositionsTravelClampedTo16BitsInTheHighWord)
{
    EXPECT_EQ(platform::ScrollPositionWord(40000), 0x7FFF);
    EXPECT_EQ(platform::ScrollPositionWord(-40000), 0x8000);
    EXPECT_EQ(platform::ScrollPositionWord(-3), 0xFFFD);
    EXPECT_EQ(platform::ScrollPositionWord(1234), 1234);
}

// A vertical bar of 17 x 234 for the tracker, recording what it is told.
class FakeBar final : public platform::ScrollBarTrackee {
public:
    // Measured afresh from the values on each call, so a test that changes values.position moves
    // the thumb the tracker sees next.
    platform::ScrollBarGeometry Geometry() override
    {
        return platform::MeasureScrollBar(RECT{0, 0, 17, 234}, true, values, true);
    }
    platform::ScrollBarValues Values() override { return values; }
    // Only records. The position is not written back to the values, so the bar behaves like one
    // whose owner ignores notifications until a test sets the position itself.
    void Notify(WORD code, int position) override { told.push_back({code, position}); }
    void Redraw() override { ++redraws; }

    struct Told {
        WORD code;
        int position;
        // Lets the tests compare whole vectors, so a notification that is missing, extra or out of
        // order fails.
        bool operator==(const Told&) const = default;
    };
    platform::ScrollBarValues values{0, 99, 10, 0};
    std::vector<Told> told;
    int redraws = 0;
};

using Told = FakeBar::Told;

// The second arrow covers 217..234, so 225 and 230 are on it and 150 is not. The three line steps
// come from the press, the first repeat and the repeat after the return; the two repeats off the
// arrow give none, and neither does moving back by itself. Leaving the arrow does not end the
// tracking, only the release does.
TEST(ScrollBarTracker, AHeldArrowStepsAtOnceAndAtEachRepeatWhileThePointerStaysOnIt)
{
    FakeBar bar;
    platform::ScrollBarTracker tracker;
    EXPECT_EQ(tracker.Press(bar, POINT{8, 225}), platform::ScrollBarTracker::Start::Repeats);
    EXPECT_EQ(tracker.PushedPart(), ScrollBarPart::SecondArrow);
    tracker.Repeat(bar);
    tracker.Move(bar, POINT{8, 150});   // off the arrow: shows up again, no steps
    EXPECT_EQ(tracker.PushedPart(), ScrollBarPart::None);
    tracker.Repeat(bar);
    tracker.Repeat(bar);
    tracker.Move(bar, POINT{8, 230});
    tracker.Repeat(bar);
    tracker.Release(bar);
    const std::vector<Told> expected{
        {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(bar.told, expected);
    EXPECT_FALSE(tracker.Tracking());
}

// The thumb has to be measured again at each repeat, or the bar would page on past the pointer. At
// position 10 the thumb ends at 57, short of the pointer at 60, so the repeat pages again. At
// position 20 it covers the pointer and the repeat stays silent, yet the release still sends
// SB_ENDSCROLL.
TEST(ScrollBarTracker, APageRepeatStopsOnceTheThumbReachesThePointer)
{
    FakeBar bar;
    platform::ScrollBarTracker tracker;
    // The page after the thumb (17..37) at 60; each page moves the thumb by 20 pixels.
    EXPECT_EQ(tracker.Press(bar, POINT{8, 60}), platform::ScrollBarTracker::Start::Repeats);
    bar.values.position = 10;   // the owner scrolled: thumb at 37..57
    tracker.Repeat(bar);
    bar.values.position = 20;   // thumb at 53..73, under the pointer
    tracker.Repeat(bar);
    tracker.Release(bar);
    const std::vector<Told> expected{{SB_PAGEDOWN, 0}, {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(bar.told, expected);
}

// Positions follow from the distance to the point of the press, not to the previous move: 20
// pixels * 90 / 180 = 10. The press reports the starting position at once; after that only a
// changed position is reported. The release sends the last one again as SB_THUMBPOSITION, then
// SB_ENDSCROLL.
TEST(ScrollBarTracker, AThumbDragReportsEachNewPositionThenTheLastAndTheEnd)
{
    FakeBar bar;
    platform::ScrollBarTracker tracker;
    // The thumb travels 180 pixels for positions 0..90: two pixels a position.
    EXPECT_EQ(tracker.Press(bar, POINT{8, 20}), platform::ScrollBarTracker::Start::Drags);
    tracker.Move(bar, POINT{8, 21});    // half a position: rounds to 1
    tracker.Move(bar, POINT{9, 21});    // across only: nothing new
    tracker.Move(bar, POINT{8, 40});    // 20 pixels: 10
    // The bar's own position is still 0. Shown puts the dragged thumb into the geometry instead:
    // 17 + 2 * 10 = 37.
    EXPECT_EQ(tracker.Shown(bar.Geometry()).thumbStart, 37);
    tracker.Move(bar, POINT{208, 40});  // far off across the bar: back where it was pressed
    EXPECT_EQ(tracker.Shown(bar.Geometry()).thumbStart, 17);
    // 380 pixels from the press would be position 190, which is held to 90. Straying off the bar
    // has not ended the drag, so coming back resumes it.
    tracker.Move(bar, POINT{8, 400});   // back, and beyond the end: the last position
    tracker.Release(bar);
    const std::vector<Told> expected{{SB_THUMBTRACK, 0}, {SB_THUMBTRACK, 1},     {SB_THUMBTRACK, 10},
                                     {SB_THUMBTRACK, 0}, {SB_THUMBTRACK, 90},    {SB_THUMBPOSITION, 90},
                                     {SB_ENDSCROLL, 0}};
    EXPECT_EQ(bar.told, expected);
}

// A refused press notifies nothing, so the list holds just the one accepted press and its end.
// With one arrow disabled the other still works; with both disabled the track at 100 refuses as
// well.
TEST(ScrollBarTracker, DisabledArrowsAndBarsTakeNoPress)
{
    FakeBar bar;
    platform::ScrollBarTracker tracker;
    bar.values.disabledArrows = ESB_DISABLE_DOWN;
    EXPECT_EQ(tracker.Press(bar, POINT{8, 225}), platform::ScrollBarTracker::Start::Nothing);
    EXPECT_EQ(tracker.Press(bar, POINT{8, 5}), platform::ScrollBarTracker::Start::Repeats);
    tracker.Release(bar);
    bar.values.disabledArrows = ESB_DISABLE_BOTH;
    EXPECT_EQ(tracker.Press(bar, POINT{8, 5}), platform::ScrollBarTracker::Start::Nothing);
    EXPECT_EQ(tracker.Press(bar, POINT{8, 100}), platform::ScrollBarTracker::Start::Nothing);
    const std::vector<Told> expected{{SB_LINEUP, 0}, {SB_ENDSCROLL, 0}};
    EXPECT_EQ(bar.told, expected);
}

// A WS_VSCROLL pop-up at (100, 100) of 117 x 234: its bar lies at x 200..216, y 100..333 on the
// screen, the client area 100 x 234 beside it.
struct Scrolled {
    WORD code;
    // For the thumb codes this is the position, clamped to 16 bits; for arrow steps and the end it
    // is 0.
    WORD high;
    // Zero for a bar that belongs to the window itself, since there is no scroll bar control to
    // name.
    LPARAM lParam;
    bool operator==(const Scrolled&) const = default;
};
std::vector<Scrolled> g_scrolled;
// Run one at a time as the window hears of its scroll notifications, while the loop runs.
std::vector<std::function<void()>> g_onScroll;

// Logs the message first and then runs at most one queued step, so the first step belongs to the
// first notification, the second to the second, and so on. It never sets a new scroll position,
// which is why the position read in the middle of a drag is still the old one.
LRESULT ScrolledProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL || message == WM_HSCROLL) {
        g_scrolled.push_back({LOWORD(wParam), HIWORD(wParam), lParam});
        if (!g_onScroll.empty()) {
            // Copied before the erase, which destroys the stored function and would leave a
            // reference dangling. Erasing before the call means a notification raised from inside
            // the step would find the next step, not the same one again.
            const auto step = g_onScroll.front();
            g_onScroll.erase(g_onScroll.begin());
            step();
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Gives each test a fresh window with a vertical bar, already shown and with its creation messages
// handled.
class WindowScrollBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        g_scrolled.clear();
        // Steps may capture locals of their test by reference, so any left over from an earlier
        // test must be dropped and not run.
        g_onScroll.clear();
        m_window = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvScrolledWindow", ScrolledProcedure), L"",
                                   WS_POPUP | WS_VISIBLE | WS_VSCROLL, 100, 100, 117, 234, nullptr, nullptr, nullptr,
                                   nullptr);
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_NE(m_window, nullptr);
        PumpAll();
    }
    void TearDown() override
    {
        DestroyWindow(m_window);
        PumpAll();
        platform::ResetInputState();
    }
    static void Mouse(platform::InputKind kind, POINT screen) { qvtest::InjectScrollBarMouse(kind, screen); }
    // A client rectangle starts at 0, so its right edge is the width: 100 beside the 17-pixel bar,
    // 117 without it.
    LONG ClientWidth() const
    {
        RECT client{};
        GetClientRect(m_window, &client);
        return client.right;
    }

    HWND m_window = nullptr;
};

TEST_F(WindowScrollBar, SettingTheBarFollowsTheRulesAndShowsHidesOrDisablesIt)
{
    EXPECT_EQ(ClientWidth(), 100);
    for (const qvtest::ScrollInfoCase& c : qvtest::kScrollInfoCases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same bar, because the one before may have hidden or disabled
        // it. Showing, enabling and setting the starting values undoes that, and only then is the
        // case's own change applied.
        ShowScrollBar(m_window, SB_VERT, TRUE);
        EnableScrollBar(m_window, SB_VERT, ESB_ENABLE_BOTH);
        SetScrollInfo(m_window, SB_VERT, &qvtest::kScrollStart, TRUE);
        EXPECT_EQ(SetScrollInfo(m_window, SB_VERT, &c.info, TRUE), c.result);
        qvtest::ExpectValuesOfCase(m_window, SB_VERT, c);
        // A bar that goes takes its style bit along and gives its room to the client area.
        EXPECT_EQ((GetWindowLongPtrW(m_window, GWL_STYLE) & WS_VSCROLL) != 0, c.scrolls);
        EXPECT_EQ(ClientWidth(), c.scrolls ? 100 : 117);
        SCROLLBARINFO bar{};
        bar.cbSize = sizeof bar;
        ASSERT_TRUE(GetScrollBarInfo(m_window, OBJID_VSCROLL, &bar));
        // Entry 1 of rgstate is the first arrow and entry 5 the second; bit 1 marks a part as
        // unavailable.
        EXPECT_EQ((bar.rgstate[1] & 1) != 0, c.arrowsDisabled);
        EXPECT_EQ((bar.rgstate[5] & 1) != 0, c.arrowsDisabled);
    }
}

TEST_F(WindowScrollBar, TheCompanionFunctionsAndTheirRecordsAgree)
{
    // Callers state these sizes in cbSize, so the layouts must match: seven 4-byte fields make 28
    // bytes, and 36 bytes ahead of six 4-byte states make 60.
    EXPECT_EQ(sizeof(SCROLLINFO), 28u);
    EXPECT_EQ(sizeof(SCROLLBARINFO), 60u);
    int minimum = -1;
    int maximum = -1;
    // A bar the style shows starts with 0..100.
    ASSERT_TRUE(GetScrollRange(m_window, SB_VERT, &minimum, &maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 100);
    // The horizontal bar was never had.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(m_window, SB_HORZ, &info));
    // Narrowing the range to 10..60 also lifts the position from 0 to 10. The next call shows this
    // by returning 10 as the previous position, and its 70 is then held to 60.
    EXPECT_TRUE(SetScrollRange(m_window, SB_VERT, 10, 60, TRUE));
    EXPECT_EQ(SetScrollPos(m_window, SB_VERT, 70, TRUE), 10);
    EXPECT_EQ(GetScrollPos(m_window, SB_VERT), 60);
    // A range that needs no scrolling takes the bar away; one that needs it brings it back.
    EXPECT_TRUE(SetScrollRange(m_window, SB_VERT, 0, 0, TRUE));
    EXPECT_EQ(ClientWidth(), 117);
    EXPECT_TRUE(SetScrollRange(m_window, SB_VERT, 0, 5, TRUE));
    EXPECT_EQ(ClientWidth(), 100);
    // Both bars, then neither, by ShowScrollBar; the horizontal one takes 17 rows.
    EXPECT_TRUE(ShowScrollBar(m_window, SB_BOTH, TRUE));
    RECT client{};
    GetClientRect(m_window, &client);
    EXPECT_TRUE(SameRect(client, RECT{0, 0, 100, 217}));
    // With both bars shown, the horizontal one covers y 317..333 and the vertical one x 200..216.
    // The point (210, 330) is in the corner where they would meet and belongs to neither, hence
    // HTBORDER.
    EXPECT_EQ(SendMessageW(m_window, WM_NCHITTEST, 0, MAKELONG(150, 330)), HTHSCROLL);
    EXPECT_EQ(SendMessageW(m_window, WM_NCHITTEST, 0, MAKELONG(210, 200)), HTVSCROLL);
    EXPECT_EQ(SendMessageW(m_window, WM_NCHITTEST, 0, MAKELONG(210, 330)), HTBORDER);
    EXPECT_EQ(SendMessageW(m_window, WM_NCHITTEST, 0, MAKELONG(150, 200)), HTCLIENT);
    EXPECT_TRUE(ShowScrollBar(m_window, SB_BOTH, FALSE));
    EXPECT_EQ((GetWindowLongPtrW(m_window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)), 0);
    GetClientRect(m_window, &client);
    EXPECT_TRUE(SameRect(client, RECT{0, 0, 117, 234}));
    // EnableScrollBar answers whether it changed anything.
    ShowScrollBar(m_window, SB_VERT, TRUE);
    EXPECT_TRUE(EnableScrollBar(m_window, SB_VERT, ESB_DISABLE_UP));
    EXPECT_FALSE(EnableScrollBar(m_window, SB_VERT, ESB_DISABLE_UP));
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(GetScrollBarInfo(m_window, OBJID_VSCROLL, &bar));
    EXPECT_TRUE(SameRect(bar.rcScrollBar, RECT{200, 100, 217, 334}));
    // Disabling the up arrow marks only that arrow; the down arrow in entry 5 stays available.
    EXPECT_EQ(bar.rgstate[1], 1u);
    EXPECT_EQ(bar.rgstate[5], 0u);
    // A size that is not that of the record is refused; 56 is one state entry short.
    bar.cbSize = 56;
    EXPECT_FALSE(GetScrollBarInfo(m_window, OBJID_VSCROLL, &bar));
}

// Checks the reported record against the painted pixels, so that measuring and drawing cannot
// drift apart unnoticed.
TEST_F(WindowScrollBar, TheThumbTakesItsShareOfTheTrackAndAShortBarHalvesItsArrows)
{
    struct Case {
        const char* what;
        int height;       // of the window, and so of its bar
        int thumbTop;     // 0: no thumb
        int thumbBottom;
        int arrow;        // the arrows' length: the first one's frame ends with its dark line just above
    };
    const Case cases[] = {
        {"page 10 of 0..99 over a 200-pixel track: 20 pixels", 234, 17, 37, 17},
        {"30 pixels: two arrows of 15 and no thumb", 30, 0, 0, 15},
    };
    SCROLLINFO start{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bar is as high as the window, so changing the height alone changes the track.
        SetWindowPos(m_window, nullptr, 0, 0, 117, c.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetScrollInfo(m_window, SB_VERT, &start, TRUE);
        SCROLLBARINFO bar{};
        bar.cbSize = sizeof bar;
        ASSERT_TRUE(GetScrollBarInfo(m_window, OBJID_VSCROLL, &bar));
        EXPECT_EQ(bar.xyThumbTop, c.thumbTop);
        EXPECT_EQ(bar.xyThumbBottom, c.thumbBottom);
        // Entry 3 is the thumb, and 0x8000 marks it as invisible. That must hold exactly in the
        // cases where no thumb is expected.
        EXPECT_EQ(bar.rgstate[3] == 0x8000u, c.thumbTop == 0);
        // RDW_UPDATENOW paints before the call returns, and RDW_FRAME includes the bar, which lies
        // outside the client area. The pixels read below depend on both.
        ASSERT_TRUE(RedrawWindow(m_window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW));
        const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
        COLORREF colour = CLR_INVALID;
        // Points are relative to the window, so x 108 is the middle of the bar at 100..116. Row
        // arrow - 1 must be dark and row arrow must not, which pins the arrow's length to the
        // pixel: rows 16 and 17 for the full bar, 14 and 15 for the short one.
        ASSERT_TRUE(platform::ReadBackBufferPixel(m_window, POINT{108, c.arrow - 1}, colour));
        EXPECT_EQ(colour, dark);
        ASSERT_TRUE(platform::ReadBackBufferPixel(m_window, POINT{108, c.arrow}, colour));
        EXPECT_NE(colour, dark);
    }
}

// Screen y 325 is 225 along the bar, on the down arrow. The press gives one step and each of the
// two timer messages another, three in all, before the release ends it. Posting the timer messages
// from the first step avoids waiting for a real timer. The capture must be gone afterwards.
TEST_F(WindowScrollBar, AHeldArrowStepsAtOnceThenAtEachTimerMessageUntilTheRelease)
{
    SetScrollInfo(m_window, SB_VERT, &qvtest::kScrollStart, TRUE);
    // The loop runs from the press; the first step posts two timer messages and the release.
    g_onScroll.push_back([this] {
        PostMessageW(m_window, WM_TIMER, platform::kScrollBarTimer, 0);
        PostMessageW(m_window, WM_TIMER, platform::kScrollBarTimer, 0);
        Mouse(platform::InputKind::ButtonUp, POINT{208, 325});
    });
    Mouse(platform::InputKind::ButtonDown, POINT{208, 325});
    PumpAll();
    const std::vector<Scrolled> expected{
        {SB_LINEDOWN, 0, 0}, {SB_LINEDOWN, 0, 0}, {SB_LINEDOWN, 0, 0}, {SB_ENDSCROLL, 0, 0}};
    EXPECT_EQ(g_scrolled, expected);
    EXPECT_EQ(GetCapture(), nullptr);
}

// The press at y 127 is 27 along the bar, inside the thumb at 17..37. Moves of 18 and 36 pixels
// from there give positions 9 and 18. Each step answers one SB_THUMBTRACK: the first two move the
// mouse, the third reads the values and releases.
TEST_F(WindowScrollBar, AThumbDragTracksEachNewPositionAndEndsWithItsLast)
{
    SCROLLINFO start{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(m_window, SB_VERT, &start, TRUE);
    int tracked = -1;
    // Two pixels a position: each move comes once the last one was reported.
    g_onScroll.push_back([] { Mouse(platform::InputKind::MouseMove, POINT{208, 127 + 18}); });
    g_onScroll.push_back([] { Mouse(platform::InputKind::MouseMove, POINT{208, 127 + 36}); });
    // Reads the values during the drag: nTrackPos already follows the thumb while nPos keeps the
    // old 0, as the window has not applied it. Capturing by reference works because PumpAll runs
    // the step while this test's locals still exist.
    g_onScroll.push_back([&] {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(m_window, SB_VERT, &info);
        tracked = info.nTrackPos;
        EXPECT_EQ(info.nPos, 0);
        Mouse(platform::InputKind::ButtonUp, POINT{208, 127 + 36});
    });
    Mouse(platform::InputKind::ButtonDown, POINT{208, 127});
    PumpAll();
    const std::vector<Scrolled> expected{{SB_THUMBTRACK, 0, 0},  {SB_THUMBTRACK, 9, 0},     {SB_THUMBTRACK, 18, 0},
                                         {SB_THUMBPOSITION, 18, 0}, {SB_ENDSCROLL, 0, 0}};
    EXPECT_EQ(g_scrolled, expected);
    EXPECT_EQ(tracked, 18);
}

// The high word can carry no more than 0x7FFF, so an owner with a larger range has to ask for
// nTrackPos, which keeps the full 40000. The last position is 50000 - 1000 + 1 = 49001, and the
// page's share of about 4 pixels is raised to the 17-pixel minimum, leaving 183 pixels of travel.
TEST_F(WindowScrollBar, APositionBeyond16BitsTravelsClampedAndWholeInTheTrackPosition)
{
    SCROLLINFO start{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 50000, 1000, 40000, 0};
    EXPECT_EQ(SetScrollInfo(m_window, SB_VERT, &start, TRUE), 40000);
    int tracked = -1;
    g_onScroll.push_back([&] {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(m_window, SB_VERT, &info);
        tracked = info.nTrackPos;
        // The release is injected at the top of the bar, far from the press, yet SB_THUMBPOSITION
        // must repeat the last tracked position: letting go does not move the thumb.
        Mouse(platform::InputKind::ButtonUp, POINT{208, 100});
    });
    // The thumb (17 long) lies at 17 + 183 * 40000 / 49001 = 166 along the bar.
    Mouse(platform::InputKind::ButtonDown, POINT{208, 100 + 170});
    PumpAll();
    const std::vector<Scrolled> expected{
        {SB_THUMBTRACK, 0x7FFF, 0}, {SB_THUMBPOSITION, 0x7FFF, 0}, {SB_ENDSCROLL, 0, 0}};
    EXPECT_EQ(g_scrolled, expected);
    EXPECT_EQ(tracked, 40000);
}

TEST_F(WindowScrollBar, TheBarPaintsArrowsTrackAndThumbBesideTheClientArea)
{
    SetScrollInfo(m_window, SB_VERT, &qvtest::kScrollStart, TRUE);
    ASSERT_TRUE(RedrawWindow(m_window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW));
    // Position 50 of 0..90: the thumb at 17 + 100 = 117..137 along the bar (window x 100..116).
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF text = GetSysColor(COLOR_BTNTEXT);
    struct Probe {
        const char* what;
        POINT point;
        bool isFace;
    };
    // The arrow faces are probed at x 104, to the side of the glyphs, since the middle of each
    // button is drawn in the text colour. The track points lie well clear of the thumb at 117..137
    // and must not show the face colour.
    const Probe probes[] = {
        {"up arrow's face", {104, 4}, true},   {"thumb's face", {108, 127}, true},
        {"track above the thumb", {108, 60}, false}, {"track below the thumb", {108, 180}, false},
        {"down arrow's face", {104, 230}, true},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        COLORREF colour = CLR_INVALID;
        ASSERT_TRUE(platform::ReadBackBufferPixel(m_window, probe.point, colour));
        EXPECT_EQ(colour == face, probe.isFace);
    }
    // The arrow glyphs: the centre of each button is drawn in the button text.
    COLORREF colour = CLR_INVALID;
    ASSERT_TRUE(platform::ReadBackBufferPixel(m_window, POINT{108, 8}, colour));
    EXPECT_EQ(colour, text);
    ASSERT_TRUE(platform::ReadBackBufferPixel(m_window, POINT{108, 225}, colour));
    EXPECT_EQ(colour, text);
    // Disabled, the window shows its bar disabled at once: grey glyphs, no thumb.
    EnableWindow(m_window, FALSE);
    ASSERT_TRUE(platform::ReadBackBufferPixel(m_window, POINT{108, 225}, colour));
    EXPECT_NE(colour, text);
    ASSERT_TRUE(platform::ReadBackBufferPixel(m_window, POINT{108, 127}, colour));
    EXPECT_NE(colour, face);
    EnableWindow(m_window, TRUE);
    ASSERT_TRUE(platform::ReadBackBufferPixel(m_window, POINT{108, 225}, colour));
    EXPECT_EQ(colour, text);
}

// The edge lies inside the window's own size and is taken off on each side: a 60 x 40 window with
// a 2-pixel edge keeps a client area of 56 x 36, starting at screen x 12. With both styles set the
// widths do not add up to 3; the client edge alone counts.
TEST(NonClientEdges, ClientAndStaticEdgesFrameTheClientAreaSunken)
{
    struct Case {
        const char* what;
        DWORD exStyle;
        int width;   // of the edge
    };
    const Case cases[] = {
        {"client edge", WS_EX_CLIENTEDGE, 2},
        {"static edge", WS_EX_STATICEDGE, 1},
        {"both: the client edge", WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, 2},
    };
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND window = CreateWindowExW(c.exStyle, qvtest::WindowClassOnce(L"QvEdgedWindow", DefWindowProcW), L"",
                                            WS_POPUP | WS_VISIBLE, 10, 10, 60, 40, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_TRUE(SameRect(client, RECT{0, 0, 60 - 2 * c.width, 40 - 2 * c.width}));
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        EXPECT_EQ(origin.x, 10 + c.width);
        RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        // The outer ring: shadow at the top and left, highlight at the bottom and right.
        COLORREF colour = CLR_INVALID;
        // Points are relative to the window, so 0 is the first row or column, and 39 and 59 are
        // the last of the 60 x 40 window.
        ASSERT_TRUE(platform::ReadBackBufferPixel(window, POINT{30, 0}, colour));
        EXPECT_EQ(colour, shadow);
        ASSERT_TRUE(platform::ReadBackBufferPixel(window, POINT{0, 20}, colour));
        EXPECT_EQ(colour, shadow);
        ASSERT_TRUE(platform::ReadBackBufferPixel(window, POINT{30, 39}, colour));
        EXPECT_EQ(colour, light);
        ASSERT_TRUE(platform::ReadBackBufferPixel(window, POINT{59, 20}, colour));
        EXPECT_EQ(colour, light);
        // Only the 2-pixel edge has a second ring; with a 1-pixel edge these points would already
        // be in the client area.
        if (c.width == 2) {
            // The inner ring: dark shadow at the top-left, light at the bottom-right.
            ASSERT_TRUE(platform::ReadBackBufferPixel(window, POINT{30, 1}, colour));
            EXPECT_EQ(colour, GetSysColor(COLOR_3DDKSHADOW));
            ASSERT_TRUE(platform::ReadBackBufferPixel(window, POINT{58, 20}, colour));
            EXPECT_EQ(colour, GetSysColor(COLOR_3DLIGHT));
        }
        // Destroyed and pumped within the loop, so the next case's window at the same place starts
        // with an empty queue.
        DestroyWindow(window);
        PumpAll();
    }
}

}
