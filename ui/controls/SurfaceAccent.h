#pragma once
// What decides whether a control draws the alternative (orange) accent of the surface it stands
// on: the colour of that surface's brush compared with the bar face, and whether the look in use
// is one of the program's own, the only ones that draw the accent.
#include "platform/base/Types.h"

// The colour of a solid brush; `fallback` for a brush of another kind or none.
COLORREF SolidBrushColor(HBRUSH brush, COLORREF fallback);
// The colour of the global bar-face brush; the global bar-face colour when that brush is not solid.
COLORREF BarFaceBrushColor();
// Whether the calling thread's visual manager is one of the program's own looks (Dark, Blue,
// Silver), told by its class.
bool IsOwnLookActive();
