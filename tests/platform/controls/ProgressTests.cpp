// The "msctls_progress32" control: its range and position rules with the previous values
// answered, the state and its colour, the vertical fill and the marquee segment's steps.
#include "ParentWindowLog.h"

#include "platform/controls/ProgressControl.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"

#include <gtest/gtest.h>

namespace {

using controltest::ParentedControlTest;

class ProgressTest : public ParentedControlTest {
protected:
    // 202 x 22: a well of 200 x 20 inside the one-pixel frame.
    HWND Bar(DWORD style = 0) const
    {
        return (style & PBS_VERTICAL) != 0 ? Child(L"msctls_progress32", style, 10, 10, 22, 202)
                                           : Child(L"msctls_progress32", style, 10, 10, 202, 22);
    }
    COLORREF Probe(HWND bar, int x, int y)
    {
        UpdateWindow(m_parent);
        return Pixel(bar, POINT{x, y});
    }
    static int Position(HWND bar) { return static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0)); }
};

const COLORREF kGreen = RGB(6, 176, 37);
const COLORREF kRed = RGB(218, 38, 38);
const COLORREF kYellow = RGB(218, 203, 38);

TEST_F(ProgressTest, RangesAndPositionsAnswerThePreviousValuesAndClamp)
{
    const HWND bar = Bar();
    PBRANGE range{-1, -1};
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 0);
    EXPECT_EQ(range.iLow, 0);
    EXPECT_EQ(range.iHigh, 100);
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 100);

    struct Step {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT answer;
        int position;   // afterwards
        int low;
        int high;
    };
    const Step steps[] = {
        {PBM_SETPOS, 40, 0, 0, 40, 0, 100},
        {PBM_SETPOS, 150, 0, 40, 100, 0, 100},                         // clamped to the top
        {PBM_SETRANGE32, static_cast<WPARAM>(-50), 50, MAKELONG(0, 100), 50, -50, 50},   // the position follows
        {PBM_SETPOS, static_cast<WPARAM>(-80), 0, 50, -50, -50, 50},    // clamped to the bottom
        {PBM_DELTAPOS, 30, 0, -50, -20, -50, 50},
        {PBM_DELTAPOS, static_cast<WPARAM>(-1000), 0, -20, -50, -50, 50},
        {PBM_SETRANGE32, 10, 5, 0, -50, -50, 50},                       // upside down: refused
        {PBM_SETRANGE, 0, static_cast<LPARAM>(MAKELONG(10, 2000)), MAKELONG(static_cast<WORD>(-50), 50), 10, 10, 2000},
        {PBM_SETPOS, 1500, 0, 10, 1500, 10, 2000},
        {PBM_SETRANGE, 0, static_cast<LPARAM>(MAKELONG(20, 5)), 0, 1500, 10, 2000},   // refused
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "message " << step.message << " wParam " << static_cast<INT_PTR>(step.wParam));
        EXPECT_EQ(SendMessageW(bar, step.message, step.wParam, step.lParam), step.answer);
        EXPECT_EQ(Position(bar), step.position);
        SendMessageW(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
        EXPECT_EQ(range.iLow, step.low);
        EXPECT_EQ(range.iHigh, step.high);
    }
}

TEST_F(ProgressTest, TheFillFollowsThePositionInTheColourOfTheState)
{
    const HWND bar = Bar();
    SendMessageW(bar, PBM_SETPOS, 50, 0);
    // Half of the 200-pixel well: columns 1..100 of the client area.
    EXPECT_EQ(Probe(bar, 1, 10), kGreen);
    EXPECT_EQ(Probe(bar, 100, 10), kGreen);
    EXPECT_EQ(Probe(bar, 101, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Probe(bar, 0, 10), GetSysColor(COLOR_BTNSHADOW)) << "the sunken frame";
    EXPECT_EQ(Probe(bar, 201, 10), GetSysColor(COLOR_BTNHIGHLIGHT));

    EXPECT_EQ(SendMessageW(bar, PBM_SETSTATE, PBST_ERROR, 0), PBST_NORMAL);
    EXPECT_EQ(Probe(bar, 50, 10), kRed);
    EXPECT_EQ(SendMessageW(bar, PBM_SETSTATE, PBST_PAUSED, 0), PBST_ERROR);
    EXPECT_EQ(Probe(bar, 50, 10), kYellow);
    EXPECT_EQ(SendMessageW(bar, PBM_SETSTATE, 7, 0), 0) << "no such state";
    EXPECT_EQ(SendMessageW(bar, PBM_GETSTATE, 0, 0), PBST_PAUSED);
    SaveParent("progress.png");

    SendMessageW(bar, PBM_SETPOS, 0, 0);
    EXPECT_EQ(Probe(bar, 1, 10), GetSysColor(COLOR_BTNFACE));
    SendMessageW(bar, PBM_SETRANGE32, 0, 0);
    EXPECT_EQ(Probe(bar, 200, 10), kYellow) << "an empty range shows a full bar";
}

TEST_F(ProgressTest, AVerticalBarFillsFromTheBottom)
{
    const HWND bar = Bar(PBS_VERTICAL);
    SendMessageW(bar, PBM_SETPOS, 25, 0);
    // A quarter of 200 rows: 151..200.
    EXPECT_EQ(Probe(bar, 10, 200), kGreen);
    EXPECT_EQ(Probe(bar, 10, 151), kGreen);
    EXPECT_EQ(Probe(bar, 10, 150), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Probe(bar, 10, 1), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ProgressTest, TheMarqueeSegmentMovesAtEachOfItsTimerMessages)
{
    const HWND bar = Bar(PBS_MARQUEE);
    EXPECT_EQ(Probe(bar, 5, 10), GetSysColor(COLOR_BTNFACE)) << "nothing runs until switched on";
    EXPECT_EQ(SendMessageW(bar, PBM_SETMARQUEE, TRUE, 0), TRUE);
    // The segment is a fifth of the well, 40 pixels, starting at its left end.
    EXPECT_EQ(Probe(bar, 1, 10), kGreen);
    EXPECT_EQ(Probe(bar, 41, 10), GetSysColor(COLOR_BTNFACE));
    for (int tick = 1; tick <= 3; ++tick) {
        SendMessageW(bar, WM_TIMER, platform::kProgressMarqueeTimer, 0);
        const int start = 1 + tick * platform::kProgressMarqueeStep;
        EXPECT_EQ(Probe(bar, start - 1, 10), GetSysColor(COLOR_BTNFACE)) << "tick " << tick;
        EXPECT_EQ(Probe(bar, start, 10), kGreen) << "tick " << tick;
        EXPECT_EQ(Probe(bar, start + 39, 10), kGreen) << "tick " << tick;
        EXPECT_EQ(Probe(bar, start + 40, 10), GetSysColor(COLOR_BTNFACE)) << "tick " << tick;
    }
    // Past the far end the segment enters again from the left.
    // 47 more steps take it from 12 to 200, where it starts again at -40; three more show its
    // last 12 pixels at the start of the well.
    for (int tick = 0; tick < 50; ++tick)
        SendMessageW(bar, WM_TIMER, platform::kProgressMarqueeTimer, 0);
    EXPECT_EQ(Probe(bar, 1, 10), kGreen);
    EXPECT_EQ(Probe(bar, 12, 10), kGreen);
    EXPECT_EQ(Probe(bar, 13, 10), GetSysColor(COLOR_BTNFACE));
    SendMessageW(bar, PBM_SETMARQUEE, FALSE, 0);
    EXPECT_EQ(Probe(bar, 1, 10), GetSysColor(COLOR_BTNFACE));
}

}
