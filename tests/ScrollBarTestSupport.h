#pragma once
// What the tests of the window bars and of the scroll-bar control share: the cases of setting a
// bar, and the mouse they press it with.
#include "platform/window/InputRecord.h"
#include "platform/window/ScrollBarFunctions.h"

#include <gtest/gtest.h>

namespace qvtest {

// Left-button input at a screen point, each 700 ms after the last, so that no two presses make
// a double click.
inline void InjectScrollBarMouse(platform::InputKind kind, POINT screen)
{
    static DWORD time = 1000;
    platform::InputRecord record;
    record.kind = kind;
    record.point = screen;
    record.button =
        kind == platform::InputKind::MouseMove ? platform::MouseButton::None : platform::MouseButton::Left;
    record.time = time += 700;
    EXPECT_TRUE(platform::DeliverInput(record));
}

// The cases of setting a bar; each starts from the range 0..99, a page of 10 and the position 50.

struct ScrollInfoCase {
    const char* what;
    SCROLLINFO info;
    int result;   // what setting answers
    int minimum;
    int maximum;
    int page;
    int position;
    bool scrolls;          // a window's bar stays shown
    bool arrowsDisabled;   // both arrows disabled afterwards
};

inline constexpr SCROLLINFO kScrollStart{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 50, 0};

inline constexpr UINT kFullSize = sizeof(SCROLLINFO);

inline const ScrollInfoCase kScrollInfoCases[] = {
    {"a wider range keeps the position", {kFullSize, SIF_RANGE | SIF_PAGE, 0, 199, 20, 0, 0}, 50, 0, 199, 20, 50, true,
     false},
    {"a page that covers the range needs no bar", {kFullSize, SIF_PAGE, 0, 0, 100, 0, 0}, 0, 0, 99, 100, 0, false,
     false},
    {"with SIF_DISABLENOSCROLL the bar stays, disabled", {kFullSize, SIF_PAGE | SIF_DISABLENOSCROLL, 0, 0, 100, 0, 0},
     0, 0, 99, 100, 0, true, true},
    {"the position stops a page short of the maximum", {kFullSize, SIF_POS, 0, 0, 0, 95, 0}, 90, 0, 99, 10, 90, true,
     false},
    {"the position stops at the minimum", {kFullSize, SIF_POS, 0, 0, 0, -5, 0}, 0, 0, 99, 10, 0, true, false},
    {"a maximum below the minimum makes both 0", {kFullSize, SIF_RANGE, 10, 5, 0, 0, 0}, 0, 0, 0, 1, 0, false, false},
    {"a negative page is ignored", {kFullSize, SIF_PAGE, 0, 0, static_cast<UINT>(-5), 0, 0}, 50, 0, 99, 10, 50, true,
     false},
    {"a record without nTrackPos is taken", {kFullSize - sizeof(int), SIF_POS, 0, 0, 0, 30, 0}, 30, 0, 99, 10, 30,
     true, false},
    {"a short cbSize changes nothing", {20, SIF_POS, 0, 0, 0, 30, 0}, 0, 0, 99, 10, 50, true, false},
    {"a long cbSize changes nothing", {32, SIF_RANGE, 0, 0, 0, 0, 0}, 0, 0, 99, 10, 50, true, false},
};

// The values `bar` of `window` holds after case `c` (SB_CTL: the control itself).
inline void ExpectValuesOfCase(HWND window, int bar, const ScrollInfoCase& c)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, -1, -1, 0, -1, -1};
    ASSERT_TRUE(GetScrollInfo(window, bar, &info));
    EXPECT_EQ(info.nMin, c.minimum);
    EXPECT_EQ(info.nMax, c.maximum);
    EXPECT_EQ(static_cast<int>(info.nPage), c.page);
    EXPECT_EQ(info.nPos, c.position);
    EXPECT_EQ(info.nTrackPos, c.position);
    EXPECT_EQ(GetScrollPos(window, bar), c.position);
}

}
