#pragma once
// What one scroll bar holds, a window's own or a control, and the rules every way of setting it
// keeps: the range, the page within it and the position within the range less the page.
#include "platform/window/ScrollBarFunctions.h"

namespace platform {

struct ScrollBarValues {
    int minimum = 0;
    int maximum = 100;
    int page = 0;
    int position = 0;
    UINT disabledArrows = ESB_ENABLE_BOTH;   // ESB_DISABLE_LTUP | ESB_DISABLE_RTDN bits
};

// What a change did.
struct ScrollBarChange {
    bool accepted = false;        // false: a bad cbSize, nothing changed
    bool valuesChanged = false;
    bool arrowsChanged = false;
};

// The sizes a SCROLLINFO may claim: with nTrackPos (28) or without (24).
bool IsScrollInfoSize(UINT size);

// The last position: the maximum less the page but one, never below the minimum's reach.
int ScrollLimit(const ScrollBarValues& values);
// Whether the range needs scrolling: the page does not cover it.
bool CanScroll(const ScrollBarValues& values);

// SBM_SETSCROLLINFO and SetScrollInfo: a negative page is ignored, a maximum below the minimum
// makes both 0, the page is cut to the range and the position clamped into
// [minimum, ScrollLimit]. A change of range or page (or SIF_DISABLENOSCROLL) enables both
// arrows when the bar can scroll and disables both, with SIF_DISABLENOSCROLL, when it cannot.
ScrollBarChange ApplyScrollInfo(ScrollBarValues& values, const SCROLLINFO& info);

// SBM_GETSCROLLINFO and GetScrollInfo: fills what fMask asks for; nTrackPos (only with a
// cbSize of 28) is `trackPosition`. False for a bad cbSize, or a mask that asks for nothing.
bool ReadScrollInfo(const ScrollBarValues& values, int trackPosition, SCROLLINFO& info);

// The position as it travels in the high word of WM_HSCROLL/WM_VSCROLL: clamped to 16 bits.
WORD ScrollPositionWord(int position);

}
