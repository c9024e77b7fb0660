// Skinned scroll bars: geometry and hit-testing worked out by hand on the 17-pixel arrows of the
// headless metrics, the scroll information with its size and clamping rules, the bar
// information's states, the arrow repeat and the thumb drag driven by injected mouse records and
// sent timer messages, keys, the copied window class, and the thumb and track pixels compared
// with the strip frames of the shipped styles.
#include "ui/controls/CScrollBarEx.h"

#include "platform/access/Accessible.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/WindowClass.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/controls/StyleBytes.h"
#include "ui/controls/CHScrollBarEx.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace scrollbartest {

// The numbers in the tests build on this value: a bar of 234 pixels less two arrows of 17 leaves a
// track of exactly 200.
constexpr int kArrow = 17; // SM_CYVSCROLL and SM_CXHSCROLL of the headless metrics
constexpr int kBarId = 61;

// One notification as the parent received it. The sender is part of the comparison, so tests with
// two bars also check which of them spoke.
struct Scroll {
    UINT message; // WM_HSCROLL or WM_VSCROLL
    WORD code;
    // Unsigned, so a negative position appears wrapped: -5 is recorded as 0xFFFB.
    WORD position; // the high word as sent
    HWND from;
    bool operator==(const Scroll&) const = default;
};

// googletest prints a failed comparison through this operator. The stream is set back to decimal
// because it belongs to the caller.
std::ostream& operator<<(std::ostream& out, const Scroll& scroll)
{
    return out << (scroll.message == WM_VSCROLL ? "V" : "H") << " code " << scroll.code << " pos 0x" << std::hex
               << scroll.position << std::dec;
}

// Records scroll notifications and answers them without acting on them. Since it never sets a
// position in return, the bar's own position stays as it was through a drag, which the drag tests
// rely on.
class ScrollParent : public skintest::ColourParent {
public:
    using ColourParent::ColourParent;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_VSCROLL || message == WM_HSCROLL) {
            // The low word of wParam holds the scroll code and the high word the position, while
            // lParam is the window of the bar that sent it.
            scrolls.push_back({message, LOWORD(static_cast<DWORD_PTR>(wParam)), HIWORD(static_cast<DWORD_PTR>(wParam)),
                               reinterpret_cast<HWND>(lParam)});
            return 0;
        }
        return ColourParent::WindowProc(message, wParam, lParam);
    }
    std::vector<Scroll> scrolls;
};

class ScrollBarSkin : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        // An ASSERT that fails in the base class returns only from the base function, so the
        // failure has to be asked for here before its parent is replaced.
        if (HasFatalFailure())
            return;
        // The shared parent, replaced by one that also records the scroll notifications.
        m_scrollParent = ReplaceParent(std::make_unique<ScrollParent>(RGB(255, 255, 255)));
        ASSERT_NE(m_scrollParent, nullptr);
    }
    void TearDown() override
    {
        // A test that stopped in the middle of a press may leave a button down. The input state is
        // reset before the base class takes its windows away.
        platform::ResetInputState();
        SkinnedControlTest::TearDown();
    }

    // A vertical bar 17 x `height` at (10, 10) of the parent, or a horizontal one `height` long.
    void MakeBar(CScrollBarEx& bar, int length, DWORD style = SBS_VERT) const
    {
        // SBS_HORZ is zero and cannot be tested for, so a bar counts as horizontal when the
        // vertical bit is missing.
        const bool vertical = (style & SBS_VERT) != 0;
        const RECT place = vertical ? RECT{10, 10, 10 + kArrow, 10 + length} : RECT{10, 10, 10 + length, 10 + kArrow};
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | style, place, m_parent.get(), kBarId));
        // The parent paints over its children: done now, later probes see only the bar's drawing.
        Paint();
    }
    static void SetInfo(CScrollBarEx& bar, int minimum, int maximum, UINT page, int position)
    {
        // SIF_ALL does not include SIF_DISABLENOSCROLL, so a range that cannot scroll does not
        // turn the arrows off through this helper.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, minimum, maximum, page, position, 0};
        bar.SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
    }
    static SCROLLINFO Info(CScrollBarEx& bar)
    {
        // The fields start with values the tests do not expect, so one that the bar failed to fill
        // is noticed.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, -1, -1, 12345, -1, -1};
        EXPECT_NE(bar.SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
        return info;
    }
    // HitTest and the injected mouse records take screen points, while the tests are worked out in
    // the bar's client coordinates. The parameter is a copy and is converted in place.
    static POINT Screen(const CScrollBarEx& bar, POINT client)
    {
        ClientToScreen(bar.GetSafeHwnd(), &client);
        return client;
    }

    // The thread's loop as the program runs it: the windows' pre-translation first.
    static void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A message taken by the pre-translation must not be dispatched as well. This step
            // matters here because a pressed bar takes mouse moves addressed to other windows in
            // its PreTranslateMessage.
            if (!CWnd::WalkPreTranslateTree(nullptr, &message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }
    // Injects the record and then empties the queue, so the bar has handled the event, and the
    // parent has heard of it, when this returns.
    static void Mouse(platform::InputKind kind, const CScrollBarEx& bar, POINT client)
    {
        uitest::DeliverMouse(kind, Screen(bar, client));
        Pump();
    }
    // The timer message is sent by hand, so the tests need not wait and the number of ticks is
    // exact.
    static void Timer(const CScrollBarEx& bar, UINT_PTR id) { bar.SendMessage(WM_TIMER, id, 0); }

    // Gives the parent's own list and not a copy, so tests can clear it between steps.
    std::vector<Scroll>& Heard() const { return m_scrollParent->scrolls; }
    Scroll Vertical(const CScrollBarEx& bar, WORD code, WORD position = 0) const
    {
        return Scroll{WM_VSCROLL, code, position, bar.GetSafeHwnd()};
    }

    ScrollParent* m_scrollParent = nullptr; // Owned through m_parent.
};

TEST_F(ScrollBarSkin, GeometryAndHitTestsFollowTheArrowLength)
{
    struct Case {
        const char* what;
        int length;
        int minimum, maximum;
        UINT page;
        int position;
        int thumbTop, thumbBottom; // both 0: no thumb
        int firstArrowEnd;         // where the first arrow ends along the bar
    };
    // With 200 pixels of track, page 10 of 100 values gives a thumb of 20 and 180 pixels to
    // travel. The last position is 99 - 10 + 1 = 90, so position 45 puts the top at 17 + 180 * 45
    // / 90 = 107. A bar of 50 has 50 - 34 = 16 pixels of track, one less than the smallest thumb,
    // and a bar of 30 splits into two arrows of 15.
    const Case cases[] = {
        {"shorter than two arrows: half arrows, no thumb", 30, 0, 99, 10, 0, 0, 0, 15},
        {"too short a track for a thumb", 50, 0, 99, 10, 0, 0, 0, kArrow},
        {"page 10 of 0-99 over 200 pixels", 234, 0, 99, 10, 0, 17, 37, kArrow},
        {"the same at the last position", 234, 0, 99, 10, 90, 197, 217, kArrow},
        {"half way", 234, 0, 99, 10, 45, 107, 127, kArrow},
        {"no page: one arrow length", 234, 0, 99, 0, 0, 17, 34, kArrow},
        {"a tiny page still gets one arrow length", 234, 0, 9999, 1, 0, 17, 34, kArrow},
        {"a page as large as the range: the thumb fills the track", 234, 0, 99, 100, 0, 17, 217, kArrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new bar, destroyed at the end of the round, so no state carries over
        // and the place is free for the next.
        CScrollBarEx bar;
        MakeBar(bar, c.length);
        SetInfo(bar, c.minimum, c.maximum, c.page, c.position);
        CRect client;
        bar.GetClientRect(&client);
        const CRect thumb = bar.GetThumbRect(client, false);
        if (c.thumbBottom == 0) {
            EXPECT_TRUE(thumb.IsRectEmpty());
            // The parts are half-open: the pixel before an end still belongs to the part and the
            // pixel at the end belongs to the next. In the bar of 30 pixels the second arrow
            // follows the first directly, with no track between.
            EXPECT_EQ(bar.HitTest(Screen(bar, POINT{8, c.firstArrowEnd - 1})), CScrollBarEx::kHitFirstArrow);
            EXPECT_EQ(bar.HitTest(Screen(bar, POINT{8, c.firstArrowEnd})),
                      c.length == 30 ? CScrollBarEx::kHitSecondArrow : CScrollBarEx::kHitTrack);
        } else {
            EXPECT_EQ(skintest::SidesOf(thumb), (skintest::Sides{0, c.thumbTop, kArrow, c.thumbBottom}));
            EXPECT_EQ(bar.HitTest(Screen(bar, POINT{8, c.thumbTop})), CScrollBarEx::kHitThumb);
            EXPECT_EQ(bar.HitTest(Screen(bar, POINT{8, c.thumbBottom - 1})), CScrollBarEx::kHitThumb);
            // A page area exists only where the thumb leaves room. At position 0 the thumb begins
            // right at the arrow, so the pixel above it is the arrow's.
            if (c.thumbTop > kArrow) {
                EXPECT_EQ(bar.HitTest(Screen(bar, POINT{8, c.thumbTop - 1})), CScrollBarEx::kHitPageBefore);
            }
            if (c.thumbBottom < c.length - kArrow) {
                EXPECT_EQ(bar.HitTest(Screen(bar, POINT{8, c.thumbBottom})), CScrollBarEx::kHitPageAfter);
            }
            EXPECT_EQ(bar.HitTest(Screen(bar, POINT{8, c.length - 1})), CScrollBarEx::kHitSecondArrow);
        }
        // One pixel above the bar and the first column to its right: both lie just outside.
        EXPECT_EQ(bar.HitTest(Screen(bar, POINT{8, -1})), CScrollBarEx::kHitNone);
        EXPECT_EQ(bar.HitTest(Screen(bar, POINT{kArrow, 20})), CScrollBarEx::kHitNone);
        bar.DestroyWindow();
    }
}

TEST_F(ScrollBarSkin, ScrollInformationIsClampedAndBadSizesChangeNothing)
{
    CScrollBarEx bar;
    MakeBar(bar, 234);
    // The defaults of a new bar.
    SCROLLINFO fresh = Info(bar);
    // The extra parentheses keep the macro from taking the commas in the braces for argument
    // separators.
    EXPECT_EQ((std::array{fresh.nMin, fresh.nMax, static_cast<int>(fresh.nPage), fresh.nPos}),
              (std::array{0, 100, 0, 0}));

    struct Case {
        const char* what;
        UINT mask;
        int minimum, maximum;
        UINT page;
        int position;
        std::array<int, 4> expected; // minimum, maximum, page, position
    };
    // The highest position is maximum - page + 1, so 95 becomes 99 - 10 + 1 = 90. A page can be no
    // larger than the count of values: 0 to 9 are ten, so page 50 becomes 10 and leaves position 0
    // alone.
    const Case cases[] = {
        {"a position past the last page", SIF_ALL, 0, 99, 10, 95, {0, 99, 10, 90}},
        {"a position below the minimum", SIF_ALL, 10, 20, 0, 3, {10, 20, 0, 10}},
        {"a page larger than the range", SIF_ALL, 0, 9, 50, 5, {0, 9, 10, 0}},
        {"a reversed range becomes 0-0", SIF_ALL, 50, 10, 0, 30, {0, 0, 0, 0}},
        {"a negative page is ignored", SIF_PAGE, 0, 0, static_cast<UINT>(-5), 0, {0, 99, 10, 40}},
        {"only the position", SIF_POS, 0, 0, 0, 60, {0, 99, 10, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same state. The cases with a partial mask depend on it, as
        // the fields they do not name must still read 0, 99, 10 and 40.
        SetInfo(bar, 0, 99, 10, 40);
        SCROLLINFO info{sizeof(SCROLLINFO), c.mask, c.minimum, c.maximum, c.page, c.position, 0};
        // The answer to the message is the position after clamping, not the one asked for.
        EXPECT_EQ(bar.SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info)), c.expected[3]);
        const SCROLLINFO now = Info(bar);
        EXPECT_EQ((std::array{now.nMin, now.nMax, static_cast<int>(now.nPage), now.nPos}), c.expected);
    }

    SetInfo(bar, 0, 99, 10, 40);
    // None of these is a size the bar accepts: the full SCROLLINFO has seven fields of four bytes,
    // 28 in all, and the short form without the track position has 24.
    for (const UINT size : {0u, 20u, 27u, 29u, 32u}) {
        SCOPED_TRACE(size);
        // The values differ from those the bar holds, so if one of these calls were accepted, the
        // check after the loop would show it.
        SCROLLINFO set{size, SIF_ALL, 5, 50, 3, 7, 0};
        EXPECT_EQ(bar.SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&set)), 0);
        SCROLLINFO get{size, SIF_ALL, -1, -1, 12345, -1, -1};
        EXPECT_EQ(bar.SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&get)), 0);
        // A refused query must also leave the caller's structure untouched.
        EXPECT_EQ((std::array{get.nMin, get.nMax, get.nPos, get.nTrackPos}), (std::array{-1, -1, -1, -1}));
        SCROLLBARINFO barInfo{};
        barInfo.cbSize = size;
        EXPECT_EQ(bar.SendMessage(SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&barInfo)), 0);
    }
    SCROLLBARINFO wrong{};
    // A size one byte too large is refused too, so for this structure a larger size does not count
    // as a later form of it.
    wrong.cbSize = sizeof(SCROLLBARINFO) + 1;
    EXPECT_EQ(bar.SendMessage(SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&wrong)), 0);
    const SCROLLINFO kept = Info(bar);
    EXPECT_EQ((std::array{kept.nMin, kept.nMax, static_cast<int>(kept.nPage), kept.nPos}), (std::array{0, 99, 10, 40}));

    // The short form is read and filled without the track position.
    SCROLLINFO shortForm{sizeof(SCROLLINFO) - sizeof(int), SIF_ALL, -1, -1, 0, -1, -77};
    EXPECT_EQ(bar.SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&shortForm)), 1);
    EXPECT_EQ(shortForm.nPos, 40);
    EXPECT_EQ(shortForm.nTrackPos, -77);
    // The mask names no field to fill, so the query reports failure although the size is right.
    SCROLLINFO nothingAsked{sizeof(SCROLLINFO), SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    EXPECT_EQ(bar.SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&nothingAsked)), 0);

    // The range messages, and what the library's object makes of them.
    EXPECT_EQ(bar.SendMessage(SBM_SETRANGE, 0, 20), 40); // the position had to move: the old one
    EXPECT_EQ(bar.GetScrollPos(), 11);                   // 20 - (10 - 1)
    // The page is still 10, so the last position is now 30 - 9 = 21 and 11 may stay. With no move
    // the message answers 0 instead of the old position.
    EXPECT_EQ(bar.SendMessage(SBM_SETRANGE, 0, 30), 0);
    int minimum = -1;
    int maximum = -1;
    bar.GetScrollRange(&minimum, &maximum);
    EXPECT_EQ((std::array{minimum, maximum}), (std::array{0, 30}));
    EXPECT_EQ(bar.SetScrollPos(15), 11);
    EXPECT_EQ(bar.SendMessage(SBM_GETPOS), 15);

    // The range message keeps a range set backwards as it is given; it counts no values, so the
    // page goes and the position stands at the minimum.
    SetInfo(bar, 0, 99, 10, 40);
    // Position 40 had to move to 50, so the old one is returned. SBM_SETSCROLLINFO treats the same
    // backwards range differently and turns it into 0-0.
    EXPECT_EQ(bar.SendMessage(SBM_SETRANGE, 50, 10), 40);
    const SCROLLINFO backwards = Info(bar);
    EXPECT_EQ((std::array{backwards.nMin, backwards.nMax, static_cast<int>(backwards.nPage), backwards.nPos}),
              (std::array{50, 10, 0, 50}));
}

TEST_F(ScrollBarSkin, ArrowsFollowWhetherTheBarCanScroll)
{
    CScrollBarEx bar;
    MakeBar(bar, 234);
    // Page 10 covers all ten values of 0-9, so there is nowhere to scroll. SIF_DISABLENOSCROLL
    // then turns off both arrows, which are bit 1 for the first and bit 2 for the second, together
    // 3.
    SCROLLINFO none{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10, 0, 0};
    bar.SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&none));
    EXPECT_EQ(bar.GetArrowDisableFlags(), 3u);
    CRect client;
    bar.GetClientRect(&client);
    EXPECT_TRUE(bar.GetThumbRect(client, false).IsRectEmpty());

    // The page alone never enables them, whatever it makes of the range.
    SCROLLINFO page{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 2, 0, 0};
    // Page 2 of ten values would leave positions 0 to 8 to scroll through, and still the flags
    // stay at 3.
    bar.SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&page));
    EXPECT_EQ(bar.GetArrowDisableFlags(), 3u);

    // A new range that can scroll does enable them, even though this mask lacks
    // SIF_DISABLENOSCROLL.
    SCROLLINFO scrollable{sizeof(SCROLLINFO), SIF_RANGE, 0, 50, 0, 0, 0};
    bar.SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&scrollable));
    EXPECT_EQ(bar.GetArrowDisableFlags(), 0u);

    // Without SIF_DISABLENOSCROLL a range that cannot scroll leaves the arrows as they are.
    SCROLLINFO flat{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    bar.SendMessage(SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&flat));
    EXPECT_EQ(bar.GetArrowDisableFlags(), 0u);

    // Only the two arrow bits are kept: of ESB_DISABLE_DOWN | 0x10 the flags hold 2. The message
    // replaces the flags as a whole and does not add to them.
    EXPECT_EQ(bar.SendMessage(SBM_ENABLE_ARROWS, ESB_DISABLE_DOWN | 0x10, 0), 1);
    EXPECT_EQ(bar.GetArrowDisableFlags(), 2u);
}

TEST_F(ScrollBarSkin, ABarCreatedDisabledKeepsItsArrowsDisabledUntilEnabled)
{
    CScrollBarEx bar;
    // The disabled style is present at creation, so the bar has to take its arrow flags from the
    // style, as no enable message has come yet.
    MakeBar(bar, 234, SBS_VERT | WS_DISABLED);
    EXPECT_EQ(bar.GetArrowDisableFlags(), 3u);
    SetInfo(bar, 0, 99, 10, 0);
    // SBM_SETSCROLLINFO can enable the arrows, but the window stays disabled: no thumb yet.
    CRect client;
    bar.GetClientRect(&client);
    EXPECT_TRUE(bar.GetThumbRect(client, false).IsRectEmpty());
    // Enabling the window clears the flags and brings the thumb back with the range set while it
    // was disabled.
    bar.EnableWindow(TRUE);
    EXPECT_EQ(bar.GetArrowDisableFlags(), 0u);
    EXPECT_FALSE(bar.GetThumbRect(client, false).IsRectEmpty());
    bar.EnableWindow(FALSE);
    EXPECT_EQ(bar.GetArrowDisableFlags(), 3u);
}

// The states are indexed by part: 0 the whole bar, 1 the first arrow, 2 the page area before the
// thumb, 3 the thumb, 4 the page area after it and 5 the second arrow.
TEST_F(ScrollBarSkin, BarInformationReportsThePartsStates)
{
    CScrollBarEx bar;
    MakeBar(bar, 234);
    SetInfo(bar, 0, 99, 10, 0);
    const auto information = [&] {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        EXPECT_EQ(bar.SendMessage(SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(&info)), 1);
        return info;
    };
    SCROLLBARINFO info = information();
    const POINT origin = Screen(bar, POINT{0, 0});
    // The bar's rectangle is reported in screen coordinates, while the thumb's top and bottom
    // count from the start of the bar.
    EXPECT_EQ(skintest::SidesOf(info.rcScrollBar),
              (skintest::Sides{origin.x, origin.y, origin.x + kArrow, origin.y + 234}));
    EXPECT_EQ((std::array{info.dxyLineButton, info.xyThumbTop, info.xyThumbBottom}), (std::array{kArrow, 17, 37}));
    // At position 0 the thumb touches the first arrow, so the page area before it is reported as
    // invisible.
    EXPECT_EQ((std::array<DWORD, 6>{info.rgstate[0], info.rgstate[1], info.rgstate[2], info.rgstate[3], info.rgstate[4],
                                    info.rgstate[5]}),
              (std::array<DWORD, 6>{0, 0, STATE_SYSTEM_INVISIBLE, 0, 0, 0}));

    // Near the end the page after counts as gone; a pressed arrow says so while held.
    SetInfo(bar, 0, 99, 0, 98);
    // The second arrow covers the rows 217 to 233, so row 230 is on it.
    Mouse(platform::InputKind::MouseMove, bar, POINT{8, 230});
    Mouse(platform::InputKind::ButtonDown, bar, POINT{8, 230});
    info = information();
    EXPECT_EQ(info.rgstate[2], 0u);
    // Without a page the thumb is 17 pixels long and has 183 to travel. Position 98 of 99 moves it
    // about 181, so some two pixels of page area remain, and they are reported as gone all the
    // same.
    EXPECT_EQ(info.rgstate[4], static_cast<DWORD>(STATE_SYSTEM_INVISIBLE));
    EXPECT_EQ(info.rgstate[5], static_cast<DWORD>(STATE_SYSTEM_PRESSED));
    Mouse(platform::InputKind::ButtonUp, bar, POINT{8, 230});
    EXPECT_EQ(information().rgstate[5], 0u);

    bar.SendMessage(SBM_ENABLE_ARROWS, ESB_DISABLE_UP, 0);
    // The first arrow alone is disabled; the second stays at 0, which shows that the two are
    // tracked apart.
    EXPECT_EQ(information().rgstate[1], static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE));
    EXPECT_EQ(information().rgstate[5], 0u);

    bar.EnableWindow(FALSE);
    info = information();
    // Disabling the window reaches the bar as a whole and both arrows, including the one that was
    // enabled until now.
    EXPECT_EQ(info.rgstate[0], static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE));
    EXPECT_EQ(info.rgstate[1], static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE));
    EXPECT_EQ(info.rgstate[5], static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE));
}

TEST_F(ScrollBarSkin, HoldingAnArrowStepsAtOnceThenAtEachTimerAndPausesOffIt)
{
    CScrollBarEx bar;
    MakeBar(bar, 234);
    SetInfo(bar, 0, 99, 10, 50);
    // Row 5 is on the first arrow. At position 50 the thumb starts at 17 + 180 * 50 / 90 = 117, so
    // row 60 is in the page area before it.
    const POINT onArrow{8, 5};
    const POINT onPage{8, 60};
    Mouse(platform::InputKind::MouseMove, bar, onArrow);
    Mouse(platform::InputKind::ButtonDown, bar, onArrow);
    EXPECT_EQ(GetCapture(), bar.GetSafeHwnd());
    // The press itself makes the first step, before any timer runs.
    EXPECT_EQ(Heard(), (std::vector<Scroll>{Vertical(bar, SB_LINEUP)}));
    // The tick of the delay timer counts as a step too. With the press that makes two, and the two
    // repeat ticks after it bring the count to four.
    Timer(bar, CScrollBarEx::kDelayTimer);
    EXPECT_EQ(Heard().size(), 2u);
    Timer(bar, CScrollBarEx::kRepeatTimer);
    Timer(bar, CScrollBarEx::kRepeatTimer);
    EXPECT_EQ(Heard().size(), 4u);

    // Off the arrow (over the page area, still held): the repeat pauses.
    Mouse(platform::InputKind::MouseMove, bar, onPage);
    // The pressed part stays the arrow while the pointer is elsewhere. The repeat needs the
    // pointer to be over that part, so it stops without the press being over.
    EXPECT_EQ(bar.GetPressedPart(), CScrollBarEx::kHitFirstArrow);
    Timer(bar, CScrollBarEx::kRepeatTimer);
    EXPECT_EQ(Heard().size(), 4u);
    // The move back and the next tick together add one step, from four to five.
    Mouse(platform::InputKind::MouseMove, bar, onArrow);
    Timer(bar, CScrollBarEx::kRepeatTimer);
    EXPECT_EQ(Heard().size(), 5u);

    Mouse(platform::InputKind::ButtonUp, bar, onArrow);
    EXPECT_NE(GetCapture(), bar.GetSafeHwnd());
    EXPECT_EQ(bar.GetPressedPart(), CScrollBarEx::kHitNone);
    // Releasing ends the press but not the hover, since the pointer is still on the arrow.
    EXPECT_EQ(bar.GetHoverPart(), CScrollBarEx::kHitFirstArrow);
    EXPECT_EQ(Heard().back(), Vertical(bar, SB_ENDSCROLL));
    // The last record is the end code, so the loop stops one short of it. Writing i + 1 < size
    // instead of i < size - 1 keeps an empty list from wrapping around.
    for (std::size_t i = 0; i + 1 < Heard().size(); ++i)
        EXPECT_EQ(Heard()[i], Vertical(bar, SB_LINEUP)) << i;
    // The timers are gone with the press: a late tick steps no more.
    Heard().clear();
    Timer(bar, CScrollBarEx::kRepeatTimer);
    EXPECT_TRUE(Heard().empty());
}

// No mouse move comes before the press, so the bar has to find the part from the press position
// and cannot lean on an earlier hover.
TEST_F(ScrollBarSkin, PressesStepByPartAndAPressWithoutAMoveCounts)
{
    struct Case {
        int y;
        WORD code;
    };
    // With the thumb at 107-127, row 5 is on the first arrow, 228 on the second, 20 in the page
    // area before the thumb and 200 in the one after it.
    const Case cases[] = {{5, SB_LINEUP}, {228, SB_LINEDOWN}, {20, SB_PAGEUP}, {200, SB_PAGEDOWN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        CScrollBarEx bar;
        MakeBar(bar, 234);
        SetInfo(bar, 0, 99, 10, 45); // thumb 107-127
        Heard().clear();
        Mouse(platform::InputKind::ButtonDown, bar, POINT{8, c.y});
        Mouse(platform::InputKind::ButtonUp, bar, POINT{8, c.y});
        // A short click gives exactly one step and one end code, as no timer tick comes between
        // press and release.
        EXPECT_EQ(Heard(), (std::vector<Scroll>{Vertical(bar, c.code), Vertical(bar, SB_ENDSCROLL)}));
        bar.DestroyWindow();
    }
}

TEST_F(ScrollBarSkin, DraggingTheThumbTracksAndTooFarSidewaysReturnsIt)
{
    CScrollBarEx bar;
    MakeBar(bar, 234);
    SetInfo(bar, 0, 99, 10, 0); // thumb 17-37 over the track 17-217
    // The thumb is held three pixels below its top, and the drag is measured from this point: what
    // counts is how far the pointer moves, not where the thumb's top is.
    Mouse(platform::InputKind::MouseMove, bar, POINT{8, 20});
    Mouse(platform::InputKind::ButtonDown, bar, POINT{8, 20});
    // Taking hold of the thumb already reports the current position once.
    EXPECT_EQ(Heard(), (std::vector<Scroll>{Vertical(bar, SB_THUMBTRACK, 0)}));

    // 40 pixels of the 180 the thumb can travel: 40 / 180 of the 90 positions.
    Mouse(platform::InputKind::MouseMove, bar, POINT{8, 60});
    EXPECT_EQ(Heard().back(), Vertical(bar, SB_THUMBTRACK, 20));
    CRect client;
    bar.GetClientRect(&client);
    // The thumb follows the pointer by pixels: 17 + 40 = 57.
    EXPECT_EQ(bar.GetThumbRect(client, false).top, 57);
    SCROLLINFO track{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, -1, -1};
    bar.SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&track));
    // While dragging, the position set by the program stays at 0, and the dragged one is visible
    // only as the track position.
    EXPECT_EQ((std::array{track.nPos, track.nTrackPos}), (std::array{0, 20}));

    // 200 pixels to the side: back at the start, the start position told.
    Mouse(platform::InputKind::MouseMove, bar, POINT{208, 60});
    EXPECT_EQ(Heard().back(), Vertical(bar, SB_THUMBTRACK, 0));
    EXPECT_EQ(bar.GetThumbRect(client, false).top, 17);
    // Back within reach the drag resumes; past the end it stops at the last page.
    Mouse(platform::InputKind::MouseMove, bar, POINT{8, 60});
    EXPECT_EQ(Heard().back(), Vertical(bar, SB_THUMBTRACK, 20));
    // The pointer is 270 pixels below the point where it took hold, but the thumb can travel 180.
    // It stops at 17 + 180 = 197, which is position 90.
    Mouse(platform::InputKind::MouseMove, bar, POINT{8, 290});
    EXPECT_EQ(Heard().back(), Vertical(bar, SB_THUMBTRACK, 90));
    EXPECT_EQ(bar.GetThumbRect(client, false).top, 197);

    Heard().clear();
    Mouse(platform::InputKind::ButtonUp, bar, POINT{8, 290});
    // The final position is told before the end code, so a parent that waits for the end already
    // knows where the thumb was dropped.
    EXPECT_EQ(Heard(), (std::vector<Scroll>{Vertical(bar, SB_THUMBPOSITION, 90), Vertical(bar, SB_ENDSCROLL)}));
    // The parent did not set the position: the thumb goes back to where the position puts it.
    EXPECT_EQ(bar.GetThumbRect(client, false).top, 17);
}

TEST_F(ScrollBarSkin, ABarLosingTheCaptureEndsThePressAndGivesTheCaptureBack)
{
    CScrollBarEx bar;
    MakeBar(bar, 234);
    SetInfo(bar, 0, 99, 10, 0);
    // Another window holds the capture before the press, so there is something for the bar to give
    // back.
    SetCapture(m_parent->GetSafeHwnd());
    Mouse(platform::InputKind::MouseMove, bar, POINT{8, 20});
    // Sent straight to the bar, because an injected press would go to the window that holds the
    // capture, here the parent.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(8, 20));
    EXPECT_EQ(GetCapture(), bar.GetSafeHwnd());
    // A press without a move sends no position at the end.
    Heard().clear();
    bar.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(Heard(), (std::vector<Scroll>{Vertical(bar, SB_ENDSCROLL)}));
    // The bar does not merely release the capture but returns it to the window that had it before
    // the press.
    EXPECT_EQ(GetCapture(), m_parent->GetSafeHwnd());
    // The parent holds the capture again at this point and would keep it beyond the test.
    ReleaseCapture();
}

TEST_F(ScrollBarSkin, LargePositionsTravelClampedInTheHighWord)
{
    struct Case {
        int minimum, maximum, position;
        WORD sent;
    };
    // The high word has room for a signed 16-bit number. Position 40000 is cut to 32767 and -40000
    // to -32768, instead of wrapping to an unrelated value. Position -5 fits and is sent as 65536
    // - 5 = 0xFFFB.
    const Case cases[] = {{0, 50000, 40000, 0x7FFF}, {-50000, 0, -40000, 0x8000}, {-100, 100, -5, 0xFFFB}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        CScrollBarEx bar;
        MakeBar(bar, 234);
        SetInfo(bar, c.minimum, c.maximum, 0, c.position);
        CRect client;
        bar.GetClientRect(&client);
        // The thumb lies elsewhere in each case, so the bar is asked for it, and the press goes
        // two pixels below its top.
        const CRect thumb = bar.GetThumbRect(client, false);
        Heard().clear();
        Mouse(platform::InputKind::ButtonDown, bar, POINT{8, thumb.top + 2});
        EXPECT_EQ(Heard(), (std::vector<Scroll>{Vertical(bar, SB_THUMBTRACK, c.sent)}));
        Mouse(platform::InputKind::ButtonUp, bar, POINT{8, thumb.top + 2});
        bar.DestroyWindow();
    }
}

TEST_F(ScrollBarSkin, KeysBecomeScrollCodesOfTheBarsDirection)
{
    struct Case {
        int key;
        bool told;
        WORD code;
    };
    // Up and down step a horizontal bar as well, while left and right do nothing on either bar.
    // The expected code is the same for both, and only the message differs.
    const Case cases[] = {{VK_PRIOR, true, SB_PAGEUP}, {VK_NEXT, true, SB_PAGEDOWN}, {VK_END, true, SB_BOTTOM},
                          {VK_HOME, true, SB_TOP},     {VK_UP, true, SB_LINEUP},     {VK_DOWN, true, SB_LINEDOWN},
                          {VK_LEFT, false, 0},         {VK_RIGHT, false, 0},         {'A', false, 0}};
    CScrollBarEx vertical;
    MakeBar(vertical, 234);
    CHScrollBarEx horizontal;
    ASSERT_TRUE(horizontal.Create(WS_CHILD | WS_VISIBLE, RECT{40, 250, 274, 267}, m_parent.get(), kBarId + 1));
    // Without this answer a dialog would use the arrow keys to move between its controls, and the
    // bar would not see them.
    EXPECT_EQ(vertical.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        for (CScrollBarEx* bar : {static_cast<CScrollBarEx*>(&vertical), static_cast<CScrollBarEx*>(&horizontal)}) {
            Heard().clear();
            EXPECT_EQ(bar->SendMessage(WM_KEYDOWN, static_cast<WPARAM>(c.key), 0), 0);
            // The release of a key adds no record: the expected list holds the one step and no end
            // code.
            EXPECT_EQ(bar->SendMessage(WM_KEYUP, static_cast<WPARAM>(c.key), 0), 0);
            const UINT message = bar == &vertical ? WM_VSCROLL : WM_HSCROLL;
            const std::vector<Scroll> expected =
                c.told ? std::vector<Scroll>{{message, c.code, 0, bar->GetSafeHwnd()}} : std::vector<Scroll>{};
            EXPECT_EQ(Heard(), expected);
        }
    }
}

TEST_F(ScrollBarSkin, TheCopiedClassRegisteredTwiceStillMakesWorkingBars)
{
    CHScrollBarEx first;
    CHScrollBarEx second;
    ASSERT_TRUE(first.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 244, 27}, m_parent.get(), kBarId));
    // The second creation meets a class that is already registered, and this must not keep it from
    // succeeding.
    ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE, RECT{10, 40, 244, 57}, m_parent.get(), kBarId + 1));
    WNDCLASSW copy{};
    WNDCLASSW original{};
    ASSERT_TRUE(GetClassInfoW(nullptr, CHScrollBarEx::kClassName, &copy));
    ASSERT_TRUE(GetClassInfoW(nullptr, L"SCROLLBAR", &original));
    // The copy runs the system scroll bar's own window procedure with the same extra bytes, so it
    // differs in name and not in behaviour.
    EXPECT_EQ(copy.lpfnWndProc, original.lpfnWndProc);
    EXPECT_EQ(copy.cbWndExtra, original.cbWndExtra);
    wchar_t name[32] = {};
    GetClassNameW(second.GetSafeHwnd(), name, 32);
    EXPECT_STREQ(name, L"HRZSCRLLBR");
    for (CHScrollBarEx* bar : {&first, &second}) {
        SetInfo(*bar, 0, 99, 10, 0);
        Heard().clear();
        // Column 228 is on the right arrow, which covers 217 to 233. Each bar is tried in turn, so
        // the list must name the bar that was pressed.
        Mouse(platform::InputKind::ButtonDown, *bar, POINT{228, 8});
        Mouse(platform::InputKind::ButtonUp, *bar, POINT{228, 8});
        EXPECT_EQ(Heard(), (std::vector<Scroll>{{WM_HSCROLL, SB_LINERIGHT, 0, bar->GetSafeHwnd()},
                                                {WM_HSCROLL, SB_ENDSCROLL, 0, bar->GetSafeHwnd()}}));
    }
}

TEST_F(ScrollBarSkin, TheArrowGlyphsSitCentredAndLeanTowardsTheirEnds)
{
    // 17-pixel buttons: the inside of 13 x 13 takes the 7 x 7 glyph at offset 3, the up arrow's
    // tip on its row 1 and base on row 4, the down arrow's the other way round; on a vertical bar
    // the down arrow sits one pixel lower, on a horizontal one both lean one pixel outwards.
    m_scrollParent->surface = RGB(239, 240, 241);
    // The renderer is asked for with the colour just given to the parent. With another colour
    // here, the expected pixels would come from a renderer made for a different surface.
    const SkinnedParameterSet parameters{{WORD{0}, RGB(239, 240, 241)}};
    struct Case {
        const char* what;
        DWORD style;
        const wchar_t* glyphs;
        POINT client;
        int state;
        POINT frame; // in the glyph's frame
    };
    // The inside starts at 2 and the glyph 3 further, so the up glyph begins at (5, 5) and client
    // (8, 6) is its pixel (3, 1). The down button begins at 217 and its glyph one lower, at 217 +
    // 5 + 1 = 223, so row 227 is glyph row 4. The left glyph begins one column early, at 4, so
    // column 5 is its column 1.
    const Case cases[] = {
        {"up: tip", SBS_VERT, L"SCROLL_BAR_ARROWS_VERT_METRO_7X7", {8, 6}, 0, {3, 1}},
        {"up: base end", SBS_VERT, L"SCROLL_BAR_ARROWS_VERT_METRO_7X7", {5, 9}, 0, {0, 4}},
        {"down: tip one lower", SBS_VERT, L"SCROLL_BAR_ARROWS_VERT_METRO_7X7", {8, 227}, 4, {3, 4}},
        {"down: base", SBS_VERT, L"SCROLL_BAR_ARROWS_VERT_METRO_7X7", {11, 224}, 4, {6, 1}},
        {"left: tip one to the left", SBS_HORZ, L"SCROLL_BAR_ARROWS_HORZ_METRO_7X7", {5, 8}, 0, {1, 3}},
        {"right: tip one to the right", SBS_HORZ, L"SCROLL_BAR_ARROWS_HORZ_METRO_7X7", {227, 8}, 4, {4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScrollBarEx bar;
        MakeBar(bar, 234, c.style);
        SetInfo(bar, 0, 99, 10, 45);
        CSkinnedControlRenderer* glyphs = GetSkinnedControlRenderer(c.glyphs, parameters);
        ASSERT_NE(glyphs, nullptr);
        // The frames lie side by side, seven pixels wide, so state 4 begins at column 28 of the
        // strip.
        const std::uint32_t expected = styletest::StripPixel(glyphs, c.state * 7 + c.frame.x, c.frame.y);
        // The chosen pixel must be fully opaque. A translucent one would mix with the button
        // beneath it and could not be compared with the strip.
        ASSERT_EQ(expected >> 24, 0xFFu);
        EXPECT_EQ(Pixel(bar.GetSafeHwnd(), c.client), styletest::Opaque(expected));
        bar.DestroyWindow();
    }
}

TEST_F(ScrollBarSkin, WhilePressedTheBarTakesMovesMeantForOtherWindows)
{
    CScrollBarEx bar;
    MakeBar(bar, 234);
    SetInfo(bar, 0, 99, 10, 45);
    POINT overPage{8, 60};
    // A message carries the coordinates of the window it is meant for. The bar sits at (10, 10),
    // so its point (8, 60) becomes (18, 70) for the parent.
    MapWindowPoints(bar.GetSafeHwnd(), m_parent->GetSafeHwnd(), &overPage, 1);
    MSG move{m_parent->GetSafeHwnd(),
             WM_MOUSEMOVE,
             MK_LBUTTON,
             static_cast<LPARAM>(MAKELONG(static_cast<WORD>(overPage.x), static_cast<WORD>(overPage.y))),
             0,
             {}};
    // A bar that is not pressed leaves the move to its addressee.
    EXPECT_FALSE(bar.PreTranslateMessage(&move));
    Mouse(platform::InputKind::MouseMove, bar, POINT{8, 5});
    Mouse(platform::InputKind::ButtonDown, bar, POINT{8, 5});
    // The same message is now taken. The hover part below shows that the bar converted the
    // parent's point into its own coordinates, as (18, 70) would lie outside the bar.
    EXPECT_TRUE(bar.PreTranslateMessage(&move));
    EXPECT_EQ(bar.GetHoverPart(), CScrollBarEx::kHitPageBefore);
    Mouse(platform::InputKind::ButtonUp, bar, POINT{8, 60});
    // The release ends this, and moves go to their own windows again.
    EXPECT_FALSE(bar.PreTranslateMessage(&move));
}

TEST_F(ScrollBarSkin, ADoubleClickOnAnArrowPostsOneMoreStep)
{
    CScrollBarEx bar;
    MakeBar(bar, 234);
    SetInfo(bar, 0, 99, 10, 45);
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(8, 230));
    bar.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELONG(8, 60)); // a page area: nothing
    EXPECT_TRUE(Heard().empty());                                   // posted, not sent
    // The step arrives only once the queue is worked off. One record for two double clicks shows
    // that the page area posted nothing.
    Pump();
    EXPECT_EQ(Heard(), (std::vector<Scroll>{Vertical(bar, SB_LINEDOWN)}));
}

TEST_F(ScrollBarSkin, AnAutoDeletingBarGoesWithItsWindow)
{
    // The leak checker of the sanitized build reports the object if it stays.
    auto* bar = new CScrollBarEx;
    // Has to be set before the window is destroyed. From then on the object belongs to its window,
    // and deleting it here as well would free it twice.
    bar->SetAutoDelete(true);
    ASSERT_TRUE(bar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, RECT{10, 10, 27, 244}, m_parent.get(), kBarId));
    // The handle is saved because the object no longer exists after DestroyWindow, and its pointer
    // must not be used for the last check.
    const HWND window = bar->GetSafeHwnd();
    DestroyWindow(window);
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
}

TEST_F(ScrollBarSkin, TheThumbAndTrackShowTheirStripFrames)
{
    m_scrollParent->surface = RGB(238, 239, 241);
    CScrollBarEx bar;
    MakeBar(bar, 234);
    SetInfo(bar, 0, 99, 10, 45); // thumb 107-127
    const SkinnedParameterSet parameters{{WORD{0}, RGB(238, 239, 241)}};
    CSkinnedControlRenderer* thumb = GetSkinnedControlRenderer(L"SCROLL_BAR_THUMB_VERT_METRO", parameters);
    CSkinnedControlRenderer* track = GetSkinnedControlRenderer(L"SCROLL_BAR_BACKGROUND_VERT_METRO", parameters);
    CSkinnedControlRenderer* button = GetSkinnedControlRenderer(L"SCROLL_BAR_BUTTON_VERT_METRO", parameters);
    ASSERT_NE(thumb, nullptr);
    ASSERT_NE(track, nullptr);
    ASSERT_NE(button, nullptr);
    // The strips hold one frame per state side by side, so a state's first column is the state
    // times the frame width.
    const int thumbFrame = thumb->GetImageSize().cx;
    const int trackFrame = track->GetImageSize().cx;
    const int buttonFrame = button->GetImageSize().cx;
    // The middle of a 9-grid shows the frame's inside; the thumb's first column its edge.
    const auto thumbMiddle = [&](int state) {
        return styletest::Opaque(styletest::StripPixel(thumb, state * thumbFrame + 4, 4));
    };
    const auto thumbEdge = [&](int state) {
        return styletest::Opaque(styletest::StripPixel(thumb, state * thumbFrame, 4));
    };
    const auto trackMiddle = [&](int state) {
        return styletest::Opaque(styletest::StripPixel(track, state * trackFrame + 1, 1));
    };
    const auto buttonMiddle = [&](int state) {
        return styletest::Opaque(styletest::StripPixel(button, state * buttonFrame + 1, 1));
    };
    const POINT inThumb{8, 117};
    const POINT thumbSide{0, 117};
    const POINT pageBefore{8, 60};
    const POINT pageAfter{8, 160};
    const POINT buttonCorner{1, 1}; // beside the glyph

    // The position was set after the bar was made, so the picture is brought up to date before the
    // resting states are read.
    Paint();
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), inThumb), thumbMiddle(0));
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), thumbSide), thumbEdge(0));
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), pageBefore), trackMiddle(0));
    // At rest the thumb, the track and the button all show frame 0, which the active, hot and
    // pressed pictures below are set against.
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), buttonCorner), buttonMiddle(0));

    // Over a page area the bar is active: thumb state 4, buttons 2 and 3.
    Mouse(platform::InputKind::MouseMove, bar, pageAfter);
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), inThumb), thumbMiddle(4));
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), buttonCorner), buttonMiddle(2));
    // Hot.
    Mouse(platform::InputKind::MouseMove, bar, inThumb);
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), inThumb), thumbMiddle(1));
    // Pressed without a move is still state 1; dragged is 2.
    Mouse(platform::InputKind::ButtonDown, bar, inThumb);
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), inThumb), thumbMiddle(1));
    // Ten pixels down move the thumb from 107-127 to 117-137. Row 127 is now its middle, and it
    // lay just below the thumb before, so the pixel also proves the move.
    Mouse(platform::InputKind::MouseMove, bar, POINT{8, 127});
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), POINT{8, 127}), thumbMiddle(2));
    Save("scrollbar-dragged.png");
    Mouse(platform::InputKind::ButtonUp, bar, POINT{8, 127});

    // A held page area shows the pressed track.
    Mouse(platform::InputKind::MouseMove, bar, pageBefore);
    Mouse(platform::InputKind::ButtonDown, bar, pageBefore);
    // Only the page area being held changes its frame; the one on the other side of the thumb
    // stays as it was.
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), pageBefore), trackMiddle(1));
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), pageAfter), trackMiddle(0));
    Mouse(platform::InputKind::ButtonUp, bar, pageBefore);
    // If two frames looked alike, the comparisons above could not tell the states apart, so the
    // strips themselves are checked for a difference.
    EXPECT_NE(trackMiddle(1), trackMiddle(0));
    EXPECT_NE(thumbMiddle(2), thumbMiddle(1));
}

TEST_F(ScrollBarSkin, TheDarkLookUsesTheBlackAndWhiteStyles)
{
    m_scrollParent->surface = RGB(51, 52, 53);
    // Set before the bar is made, so its first painting already uses the dark styles. The surface
    // colour alone does not select them: the parent has to say that it is dark.
    m_scrollParent->dark = true;
    const SkinnedParameterSet parameters{{WORD{0}, RGB(51, 52, 53)}};
    CScrollBarEx bar;
    MakeBar(bar, 234);
    SetInfo(bar, 0, 99, 10, 45);
    CSkinnedControlRenderer* thumb = GetSkinnedControlRenderer(L"SCROLL_BAR_THUMB_VERT_METRO_BW", parameters);
    CSkinnedControlRenderer* glyphs = GetSkinnedControlRenderer(L"SCROLL_BAR_ARROWS_VERT_METRO_BW_7X7", parameters);
    CSkinnedControlRenderer* light = GetSkinnedControlRenderer(L"SCROLL_BAR_THUMB_VERT_METRO", parameters);
    ASSERT_NE(thumb, nullptr);
    ASSERT_NE(glyphs, nullptr);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), POINT{8, 117}), styletest::Opaque(styletest::StripPixel(thumb, 4, 4)));
    // Confirms that the dark and light thumbs differ at this pixel, otherwise the check before it
    // would pass with either style.
    EXPECT_NE(styletest::Opaque(styletest::StripPixel(thumb, 4, 4)),
              styletest::Opaque(styletest::StripPixel(light, 4, 4)));
    // The same point of the up arrow as in the glyph test: client (8, 6) is pixel (3, 1) of the
    // first frame.
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), POINT{8, 6}), styletest::Opaque(styletest::StripPixel(glyphs, 3, 1)));
}

TEST_F(ScrollBarSkin, ADisabledBarShowsOnlyTheTrackAndDisabledArrows)
{
    m_scrollParent->surface = RGB(237, 239, 241);
    const SkinnedParameterSet parameters{{WORD{0}, RGB(237, 239, 241)}};
    CScrollBarEx bar;
    MakeBar(bar, 234);
    SetInfo(bar, 0, 99, 10, 45);
    bar.EnableWindow(FALSE);
    Paint();
    CSkinnedControlRenderer* track = GetSkinnedControlRenderer(L"SCROLL_BAR_BACKGROUND_VERT_METRO", parameters);
    CSkinnedControlRenderer* button = GetSkinnedControlRenderer(L"SCROLL_BAR_BUTTON_VERT_METRO", parameters);
    ASSERT_NE(track, nullptr);
    ASSERT_NE(button, nullptr);
    // Row 117 is the middle of where the thumb would be at position 45, and it shows the resting
    // track instead.
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), POINT{8, 117}), styletest::Opaque(styletest::StripPixel(track, 1, 1)));
    // A disabled button uses frame 8 of its strip. The point (1, 1) lies beside the glyph, so the
    // button's own picture is seen.
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), POINT{1, 1}),
              styletest::Opaque(styletest::StripPixel(button, 8 * button->GetImageSize().cx + 1, 1)));
}

TEST_F(ScrollBarSkin, WithoutStylesTheBarDrawsFrameControlsAndPlainPages)
{
    // An empty resource module and a surface no other test uses: no style loads.
    const styletest::CurrentModule nothing({});
    m_scrollParent->surface = RGB(3, 5, 7);
    CScrollBarEx bar;
    MakeBar(bar, 234);
    SetInfo(bar, 0, 99, 10, 45);
    Paint();
    // With no strip to draw from, the page area is filled with one plain grey, and a slightly
    // darker one while it is held.
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), POINT{8, 60}), RGB(235, 235, 235));
    Mouse(platform::InputKind::MouseMove, bar, POINT{8, 60});
    Mouse(platform::InputKind::ButtonDown, bar, POINT{8, 60});
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), POINT{8, 60}), RGB(225, 225, 225));
    Mouse(platform::InputKind::ButtonUp, bar, POINT{8, 60});
    // The arrows are the frame controls: their face is the button face.
    EXPECT_EQ(Pixel(bar.GetSafeHwnd(), POINT{3, 3}), GetSysColor(COLOR_BTNFACE));
    Save("scrollbar-plain.png");
}

}
