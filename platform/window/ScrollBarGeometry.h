#pragma once
// Where the parts of a scroll bar lie: two arrows at the ends, the track between them and the
// thumb in the track, sized to the page. Window bars and scroll-bar controls lay out and
// hit-test through this alone.
#include "platform/window/ScrollBarValues.h"

namespace platform {

enum class ScrollBarPart {
    None,
    FirstArrow,    // up or left
    SecondArrow,   // down or right
    Thumb,
    PageBefore,
    PageAfter,
    Track,         // the track of a bar that shows no thumb
};

struct ScrollBarGeometry {
    RECT bar{};              // the whole bar, in the caller's coordinates
    bool vertical = false;
    int arrow = 0;           // the length of each arrow along the bar
    // Along the bar, from its start; a thumb only when `thumb` is set.
    bool thumb = false;
    int thumbStart = 0;
    int thumbLength = 0;
    // The track's length between the arrows.
    int TrackLength() const;
    int Length() const;
    // The rectangle of a part (empty for a part the bar does not show).
    RECT PartRect(ScrollBarPart part) const;
    // The part under a point in the caller's coordinates; None outside the bar.
    ScrollBarPart HitTest(POINT point) const;
};

// The arrow length of a full-size bar: SM_CYVSCROLL of a vertical bar, SM_CXHSCROLL of a
// horizontal one.
int ScrollBarArrowLength(bool vertical);

// Lays out a bar of `values` over `bar`. Each arrow is an arrow length long, half of it (integer
// halving) when the bar is shorter than two. The thumb is proportional to the page, never
// shorter than an arrow (an arrow long without a page); there is none when the bar is inactive
// (`active` false: the window is disabled or both arrows are), when the track is no longer than
// an arrow, or when the thumb would not fit.
ScrollBarGeometry MeasureScrollBar(const RECT& bar, bool vertical, const ScrollBarValues& values, bool active);

// The same with the thumb where a drag put it: `thumbStart` along the bar.
ScrollBarGeometry WithThumbAt(ScrollBarGeometry geometry, int thumbStart);

// The position a thumb starting at `thumbStart` stands for, rounded to the nearest, within
// [minimum, ScrollLimit].
int PositionOfThumb(const ScrollBarGeometry& geometry, const ScrollBarValues& values, int thumbStart);

// SCROLLBARINFO of a bar laid out as `shown`, all but rcScrollBar, which the caller fills: the
// thumb's extent along the bar and the accessible states of the bar and its parts. `pressed`
// is the part held down (None when idle).
void DescribeScrollBar(const ScrollBarGeometry& shown, const ScrollBarValues& values, bool enabled,
                       ScrollBarPart pressed, SCROLLBARINFO& info);

}
