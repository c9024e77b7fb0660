// Skinned progress bars: the bar's rectangle over every range, the states drawn from the shipped
// styles' strip frames, the highlight's sweep and its pauses driven tick by tick, the marquee,
// vertical bars left native, and the plain drawing without styles.
#include "ui/controls/CSubclassProgressCtrl.h"

#include "platform/controls/ProgressMessages.h"
#include "platform/gdi/SystemColors.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/controls/StyleBytes.h"
#include "ui/controls/CProgressCtrlEx.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

using styletest::Opaque;

constexpr RECT kBarPlace{10, 10, 212, 32}; // 202 x 22: a trough of 200 x 20 inside the frame
constexpr int kBarWidth = 202;
constexpr int kBarHeight = 22;
constexpr int kBarFrame = 38; // the bar style's frame width

// The strip pixel seen over `below`: premultiplied source over an opaque destination.
COLORREF Over(std::uint32_t source, COLORREF below)
{
    const auto alpha = static_cast<int>(source >> 24);
    const auto channel = [&](int shift, int under) {
        return static_cast<int>((source >> shift) & 0xFF) + under * (255 - alpha) / 255;
    };
    return RGB(channel(16, GetRValue(below)), channel(8, GetGValue(below)), channel(0, GetBValue(below)));
}

// Equal within `tolerance` in each channel, for blends whose rounding is the blitter's.
bool Near(COLORREF a, COLORREF b, int tolerance = 2)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

TEST(ProgressStyles, TheShippedStylesHaveTheirGeometryAndColours)
{
    struct Case {
        const wchar_t* name;
        UINT states;
        CSize frame;
        CSkinnedControlRenderer::StyleHeader margins; // only the margins are compared
    };
    const Case cases[] = {
        {L"PROGRESS_BACKGROUND_METRO", 1, CSize(3, 3), {0, 0, 0, 1, 1, 1, 1}},
        {L"PROGRESS_BAR_METRO", 5, CSize(38, 14), {0, 0, 0, 1, 1, 1, 7}},
        {L"PROGRESS_HIGHLIGHT_METRO", 1, CSize(128, 4), {0, 0, 0, 4, 2, 4, 0}},
        {L"PROGRESS_BAR_MARQUEE", 1, CSize(128, 4), {0, 0, 0, 4, 2, 4, 0}},
    };
    const SkinnedParameterSet parameters{{WORD{0}, RGB(240, 240, 240)}, {WORD{1}, RGB(10, 20, 30)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
        CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(c.name, parameters);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetImageCount(), c.states);
        EXPECT_EQ(renderer->GetImageSize(), c.frame);
        const CSkinnedControlRenderer::StyleHeader& header = renderer->Header();
        EXPECT_EQ((std::array{header.left, header.top, header.right, header.bottom}),
                  (std::array{c.margins.left, c.margins.top, c.margins.right, c.margins.bottom}));
    }
    // The bar's four colours, opaque inside a clear edge, and the shine over the top half.
    CSkinnedControlRenderer* bar = GetSkinnedControlRenderer(L"PROGRESS_BAR_METRO", parameters);
    ASSERT_NE(bar, nullptr);
    const COLORREF colours[] = {RGB(6, 176, 37), RGB(218, 38, 38), RGB(218, 203, 38), RGB(38, 160, 218)};
    for (int state = 0; state < 4; ++state) {
        SCOPED_TRACE(testing::Message() << "state " << state);
        EXPECT_EQ(styletest::StripPixel(bar, state * kBarFrame + 1, 3) >> 24, 0xFFu);
        EXPECT_EQ(Opaque(styletest::StripPixel(bar, state * kBarFrame + 1, 3)), colours[state]);
        EXPECT_EQ(styletest::StripPixel(bar, state * kBarFrame, 3) >> 24, 0u);
        EXPECT_EQ(styletest::StripPixel(bar, state * kBarFrame + 5, 13) >> 24, 0u);
    }
    EXPECT_GT(styletest::StripPixel(bar, 4 * kBarFrame + 5, 1) >> 24, 0u);
    EXPECT_EQ(styletest::StripPixel(bar, 4 * kBarFrame + 5, 12) >> 24, 0u);
    // The segments take their colour from key 1.
    CSkinnedControlRenderer* segment = GetSkinnedControlRenderer(L"PROGRESS_BAR_MARQUEE", parameters);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(styletest::StripPixel(segment, 64, 2), 0xFF0A141Eu);
}

class ProgressSkin : public skintest::SkinnedControlTest {
protected:
    // A bar with its skin, shown and painted once (which makes the highlight known).
    HWND SkinnedBar(DWORD style = 0, const RECT& place = kBarPlace)
    {
        const HWND bar = Child(L"msctls_progress32", style, place);
        m_skin = CSubclassProgressCtrl::Subclass(bar);
        EXPECT_NE(m_skin, nullptr);
        ShowWindow(bar, SW_SHOW);
        Paint();
        return bar;
    }
    static void SetRange(HWND bar, int low, int high, int position)
    {
        SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(low), high);
        SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    }
    // One tick of the sweep on a window with nothing to paint; true when it asked for a repaint.
    static bool TickRepaints(HWND bar)
    {
        ValidateRect(bar, nullptr);
        SendMessageW(bar, WM_TIMER, CSubclassProgressCtrl::kAnimationTimer, 0);
        RECT update{};
        return GetUpdateRect(bar, &update, FALSE) != FALSE;
    }
    // The shipped style as the bar asks for it in state `state`.
    CSkinnedControlRenderer* Style(const wchar_t* name, COLORREF highlight) const
    {
        return GetSkinnedControlRenderer(name, {{WORD{0}, m_parent->Background()}, {WORD{1}, highlight}});
    }

    CSubclassProgressCtrl* m_skin = nullptr;
};

TEST_F(ProgressSkin, TheFactoryMakesOneSkinPerBarAndStartsTheSweepsTimer)
{
    const HWND bar = SkinnedBar();
    EXPECT_EQ(CSubclassProgressCtrl::Subclass(bar), m_skin);
    EXPECT_EQ(m_skin->GetNextSubclass(), nullptr);
    EXPECT_TRUE(KillTimer(bar, CSubclassProgressCtrl::kAnimationTimer));
}

TEST_F(ProgressSkin, TheBarCoversThePositionsShareOfTheTroughIn64Bits)
{
    struct Case {
        const char* what;
        DWORD style;
        int low;
        int high;
        int position;
        int right; // worked by hand: 1 + position * 200 / (high - low) + 1, within 0..202
    };
    const Case cases[] = {
        {"empty", 0, 0, 100, 0, 2},
        {"half", 0, 0, 100, 50, 102},
        {"full", 0, 0, 100, 100, 202},
        {"no range", 0, 0, 0, 0, kBarWidth},
        {"position times width past 32 bits", 0, 0, 2000000000, 1000000000, 102},
        {"span past 32 bits", 0, -2000000000, 2000000000, 2000000000, 102},
        {"counted from 0, not from the low end", 0, 10, 110, 60, 122},
        {"counted from 0, past the trough's right end", 0, 10, 110, 110, kBarWidth},
        {"counted from 0, before the trough's left end", 0, -100, 100, -50, 2},
        {"marquee", PBS_MARQUEE, 0, 100, 10, kBarWidth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND bar = SkinnedBar(c.style);
        SetRange(bar, c.low, c.high, c.position);
        EXPECT_EQ(skintest::SidesOf(m_skin->GetBarRect()), (skintest::Sides{0, 0, c.right, kBarHeight}));
        DestroyWindow(bar);
    }
}

TEST_F(ProgressSkin, EachStateDrawsItsStripFrame)
{
    struct Case {
        const char* what;
        int sent; // PBM_SETSTATE's wParam
        int state;
        COLORREF highlight;
    };
    const Case cases[] = {
        {"error", PBST_ERROR, 1, RGB(255, 190, 180)},
        {"paused", PBST_PAUSED, 2, RGB(255, 250, 137)},
        {"normal", PBST_NORMAL, 0, RGB(180, 255, 170)},
        {"unknown", 7, 0, RGB(180, 255, 170)},
    };
    m_parent->SetBackground(RGB(250, 251, 240));
    const HWND bar = SkinnedBar();
    SetRange(bar, 0, 100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SendMessageW(bar, PBM_SETSTATE, static_cast<WPARAM>(c.sent), 0);
        EXPECT_EQ(m_skin->GetBarState(), c.state);
        Paint();
        CSkinnedControlRenderer* style = Style(L"PROGRESS_BAR_METRO", c.highlight);
        ASSERT_NE(style, nullptr);
        const int frame = c.state * kBarFrame;
        // The stretched upper interior and the lower rows drawn at their size.
        EXPECT_EQ(Pixel(bar, {1, 2}), Opaque(styletest::StripPixel(style, frame + 1, 2)));
        EXPECT_EQ(Pixel(bar, {200, 6}), Opaque(styletest::StripPixel(style, frame + 30, 5)));
        EXPECT_EQ(Pixel(bar, {100, kBarHeight - 2}), Opaque(styletest::StripPixel(style, frame + 18, 12)));
    }
    Save("progress-paused-normal.png");
}

TEST_F(ProgressSkin, TheTroughShowsWhereTheBarDoesNotReach)
{
    struct Case {
        const char* what;
        int low;
        int high;
        int position;
        bool filled;
    };
    const Case cases[] = {
        {"position 0", 0, 100, 0, false},
        {"position at the top", 0, 100, 100, true},
        {"range 0..0", 0, 0, 0, true},
    };
    m_parent->SetBackground(RGB(250, 251, 241));
    const HWND bar = SkinnedBar();
    CSkinnedControlRenderer* trough = Style(L"PROGRESS_BACKGROUND_METRO", RGB(180, 255, 170));
    CSkinnedControlRenderer* fill = Style(L"PROGRESS_BAR_METRO", RGB(180, 255, 170));
    ASSERT_NE(trough, nullptr);
    ASSERT_NE(fill, nullptr);
    const COLORREF frame = Opaque(styletest::StripPixel(trough, 0, 0));
    const COLORREF well = Opaque(styletest::StripPixel(trough, 1, 1));
    const COLORREF green = Opaque(styletest::StripPixel(fill, 1, 2));
    EXPECT_NE(well, green);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRange(bar, c.low, c.high, c.position);
        Paint();
        // The bar's own edge is clear: the trough's frame stays whole around it.
        EXPECT_EQ(Pixel(bar, {0, 0}), frame);
        EXPECT_EQ(Pixel(bar, {kBarWidth - 1, kBarHeight / 2}), frame);
        EXPECT_EQ(Pixel(bar, {kBarWidth / 2, kBarHeight - 1}), frame);
        for (const int x : {1, kBarWidth / 2, kBarWidth - 2}) {
            SCOPED_TRACE(testing::Message() << "column " << x);
            EXPECT_EQ(Pixel(bar, {x, 3}), c.filled ? green : well);
        }
    }
}

TEST_F(ProgressSkin, TheHighlightSweepsInTheColourOfTheState)
{
    struct Case {
        const char* what;
        int sent;
        COLORREF highlight;
        bool reddish; // the highlight over the bar has more red than green
    };
    const Case cases[] = {
        {"normal: light green", PBST_NORMAL, RGB(180, 255, 170), false},
        {"error: pinkish", PBST_ERROR, RGB(255, 190, 180), true},
    };
    m_parent->SetBackground(RGB(250, 251, 242));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND bar = SkinnedBar();
        SetRange(bar, 0, 100, 100);
        SendMessageW(bar, PBM_SETSTATE, static_cast<WPARAM>(c.sent), 0);
        Paint();
        // The first paint learned the 128-pixel highlight and put it at -320; 33 ticks of 9
        // pixels bring it to -23, so that its middle (source column 64) lies over column 41.
        ASSERT_EQ(m_skin->GetHighlightWidth(), 128);
        ASSERT_EQ(m_skin->GetHighlightPosition(), -320);
        for (int tick = 0; tick < 33; ++tick)
            SendMessageW(bar, WM_TIMER, CSubclassProgressCtrl::kAnimationTimer, 0);
        ASSERT_EQ(m_skin->GetHighlightPosition(), -23);
        Paint();
        CSkinnedControlRenderer* highlight = Style(L"PROGRESS_HIGHLIGHT_METRO", c.highlight);
        CSkinnedControlRenderer* fill = Style(L"PROGRESS_BAR_METRO", c.highlight);
        ASSERT_NE(highlight, nullptr);
        ASSERT_NE(fill, nullptr);
        const COLORREF under = Opaque(styletest::StripPixel(fill, m_skin->GetBarState() * kBarFrame + 1, 2));
        // Row 1 is the bright line (source row 1), row 10 the glow stretched from rows 2 and 3.
        const COLORREF line = Pixel(bar, {41, 1});
        const COLORREF glow = Pixel(bar, {41, 10});
        EXPECT_TRUE(Near(line, Over(styletest::StripPixel(highlight, 64, 1), under))) << std::hex << line;
        EXPECT_TRUE(Near(glow, Over(styletest::StripPixel(highlight, 64, 2), under))) << std::hex << glow;
        EXPECT_NE(glow, under);
        EXPECT_EQ(GetRValue(glow) > GetGValue(glow), c.reddish) << std::hex << glow;
        // The highlight's span [-23, 105) ends before column 110.
        EXPECT_EQ(Pixel(bar, {110, 10}), under);
        if (c.reddish)
            Save("progress-error-highlight.png");
        DestroyWindow(bar);
    }
}

TEST_F(ProgressSkin, AFullBarStopsSweepingAndALowerPositionResumesIt)
{
    struct Case {
        const char* what;
        int low;
        int high;
        int lower; // a position below the top
    };
    // Counted from 0, the position at the top of a range above 0 would reach past the trough.
    const Case cases[] = {
        {"range from 0", 0, 100, 50},
        {"range above 0", 10, 110, 35},
    };
    m_parent->SetBackground(RGB(250, 251, 243));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND bar = SkinnedBar();
        SetRange(bar, c.low, c.high, c.high);
        Paint();
        EXPECT_EQ(skintest::SidesOf(m_skin->GetBarRect()), (skintest::Sides{0, 0, kBarWidth, kBarHeight}));
        if (c.low != 0)
            Save("progress-full-above-0.png");
        // From -320 the highlight passes the bar's 202 pixels at the 59th tick and is parked.
        for (int tick = 0; tick < 60; ++tick)
            SendMessageW(bar, WM_TIMER, CSubclassProgressCtrl::kAnimationTimer, 0);
        EXPECT_EQ(m_skin->GetHighlightPosition(), kBarWidth);
        for (int tick = 0; tick < 100; ++tick) {
            SCOPED_TRACE(testing::Message() << "tick " << tick);
            ASSERT_FALSE(TickRepaints(bar));
        }

        SetRange(bar, c.low, c.high, c.lower);
        Paint();
        // The first tick restarts the sweep at -384; the span [-384 + 9 (n - 1), +128) reaches
        // the bar's left edge at the 30th.
        int firstRepaint = 0;
        for (int tick = 1; tick <= 60 && firstRepaint == 0; ++tick) {
            if (TickRepaints(bar))
                firstRepaint = tick;
        }
        EXPECT_EQ(firstRepaint, 30);
        DestroyWindow(bar);
    }
}

TEST_F(ProgressSkin, MarqueeResetsTheStateAndLoopsWithoutPause)
{
    m_parent->SetBackground(RGB(250, 251, 244));
    CProgressCtrlEx progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, kBarPlace, m_parent.get(), 51));
    CSubclassProgressCtrl* skin = progress.GetSubclass();
    ASSERT_NE(skin, nullptr);
    progress.SetState(PBST_ERROR);
    EXPECT_EQ(skin->GetBarState(), 1);
    EXPECT_FALSE(progress.IsMarquee());

    progress.SetMarquee(true);
    EXPECT_TRUE(progress.IsMarquee());
    EXPECT_NE(progress.GetStyle() & PBS_MARQUEE, 0u);
    EXPECT_EQ(skin->GetBarState(), 0);
    Paint();
    ASSERT_EQ(skin->GetHighlightWidth(), 128);

    // The first pass waits from -320; once the segment leaves (tick 59) it enters again at once.
    const HWND bar = progress.GetSafeHwnd();
    for (int tick = 0; tick < 59; ++tick)
        SendMessageW(bar, WM_TIMER, CSubclassProgressCtrl::kAnimationTimer, 0);
    EXPECT_EQ(skin->GetHighlightPosition(), -128);
    for (int tick = 0; tick < 120; ++tick) {
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        ASSERT_TRUE(TickRepaints(bar));
    }

    // A loop from -128 past 202 takes 37 ticks: 120 ticks are three loops and 9 steps, which
    // leave the segment at -47 with its opaque middle (source column 64) over column 17.
    EXPECT_EQ(skin->GetHighlightPosition(), -47);
    Paint();
    CSkinnedControlRenderer* segment = Style(L"PROGRESS_BAR_MARQUEE", RGB(6, 176, 37));
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(Pixel(bar, {17, 10}), Opaque(styletest::StripPixel(segment, 64, 2)));
    Save("progress-marquee.png");

    progress.SetMarquee(false);
    EXPECT_FALSE(progress.IsMarquee());
    EXPECT_EQ(progress.GetStyle() & PBS_MARQUEE, 0u);
}

TEST_F(ProgressSkin, AVerticalBarIsDrawnNatively)
{
    const HWND native = Child(L"msctls_progress32", WS_VISIBLE | PBS_VERTICAL, RECT{10, 10, 32, 212});
    const HWND skinned = SkinnedBar(PBS_VERTICAL, RECT{50, 10, 72, 212});
    for (const HWND bar : {native, skinned}) {
        SetRange(bar, 0, 100, 40);
        SendMessageW(bar, PBM_SETSTATE, PBST_ERROR, 0);
    }
    InvalidateRect(skinned, nullptr, TRUE);
    Paint();
    EXPECT_EQ(Pixels(skinned), Pixels(native));
    // Nor does the sweep's timer repaint it.
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_FALSE(TickRepaints(skinned)) << "tick " << tick;
}

TEST_F(ProgressSkin, WithoutItsStylesTheBarIsPlainAndStill)
{
    // A colour of this test alone: no renderer of another test's module answers for it.
    m_parent->SetBackground(RGB(13, 14, 15));
    const styletest::CurrentModule bare(
        {styletest::StyleResource(L"UNRELATED", styletest::Style({1, 1, 1}, styletest::Program().End()))});
    const HWND bar = SkinnedBar();
    SetRange(bar, 0, 100, 50);
    SendMessageW(bar, PBM_SETSTATE, PBST_ERROR, 0);
    Paint();
    EXPECT_EQ(m_skin->GetHighlightWidth(), 0);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF red = RGB(218, 38, 38);
    struct Probe {
        POINT at;
        COLORREF expected;
    };
    // The bar covers columns 0..101 with its frame pixel: red from 1 to 100.
    const Probe probes[] = {
        {{0, 0}, black},   {{kBarWidth - 1, 5}, black}, {{50, kBarHeight - 1}, black}, {{1, 1}, red}, {{100, 20}, red},
        {{101, 10}, face}, {{150, 10}, face},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.at.x << "," << probe.at.y);
        EXPECT_EQ(Pixel(bar, probe.at), probe.expected);
    }
    for (int tick = 0; tick < 50; ++tick)
        ASSERT_FALSE(TickRepaints(bar)) << "tick " << tick;
}

}
