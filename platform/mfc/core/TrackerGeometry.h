#pragma once
// How every rectangle tracker measures itself: the rectangle with everything drawn around it, the
// squares of its handles and what a point hits. The style has the class library tracker's bits
// (CRectTracker::StyleFlags); the handle size is the one the tracker's own rule gives.
#include "platform/mfc/core/CRect.h"

// The rectangle with its left edge left of its right and its top above its bottom.
CRect NormalisedTrackerRect(const RECT& rect);
// The normalised rectangle grown by the line (one pixel) and, with a hatched border or handles
// outside, by the handle size less one.
CRect TrackerTrueRect(const RECT& rect, UINT style, int handleSize);
// The square of handle 0 to 7 (corners, then the sides' middles) of the normalised rectangle
// grown by its line and, for handles outside, by the handle size less one; empty for any other.
CRect TrackerHandleRect(const RECT& rect, UINT style, int handleSize, int handle);
// What `point` hits: the first handle of `handleMask` whose square holds it, else 8 (the move
// area) anywhere on a hatched border or inside the rectangle grown by its line, else -1; -1
// outside the true rectangle.
int TrackerHitTest(const RECT& rect, UINT style, int handleSize, UINT handleMask, POINT point);
