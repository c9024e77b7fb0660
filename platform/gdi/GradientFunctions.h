#pragma once
// Linear colour gradients over a rectangle.
#include "platform/base/Types.h"

// Fills `rect` (without its right and bottom edges) with a linear gradient from `from` to `to`.
// `angle` is in degrees, turning from the positive x axis towards the positive y axis of the
// device (down): at 0 the left column is `from` and the right column `to`, at 90 the top row is
// `from` and the bottom row `to`. Each pixel takes the colour of its place along that direction, rounded per channel,
// between the rectangle's first and last pixel along it. FALSE for an empty rectangle.
BOOL FillLinearGradient(HDC dc, const RECT& rect, COLORREF from, COLORREF to, int angle);
