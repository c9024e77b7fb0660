#pragma once
// The lines the cut-line and reference-line drawers paint over a view: a style number of the
// settings as a GDI pen style, and one line painted twice, first in black offset down and right by
// the view's thin line width, then in its colour.
#include "platform/base/Types.h"

class CDC;

namespace views {

// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 no line; any other number solid.
int PenStyleOfSetting(int style);

// The line from `a` to `b` with a pen of that style and width: the black shadow at the ends moved
// by (shadowOffset, shadowOffset), then the line itself in `colour`; the DC's pen is restored.
// Nothing is drawn for PS_NULL.
void DrawShadowedOverlayLine(CDC& dc, POINT a, POINT b, int penStyle, int width, int shadowOffset, COLORREF colour);
}
