#pragma once
// Helpers of the controls that paint their own border into the non-client area.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"

// The window rectangle in the window's client coordinates, with its sides swapped for a
// right-to-left layout as the client coordinates run there.
[[nodiscard]] CRect WindowRectInClient(HWND window);

// One-pixel rings from the outside in: the first in `outline`, `innerRings` more in `inner`.
void DrawPlainFrame(HDC dc, CRect rect, COLORREF outline, COLORREF inner, int innerRings);
