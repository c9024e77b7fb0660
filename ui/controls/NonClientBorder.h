#pragma once
// Helpers of the controls that paint their own border into the non-client area.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CRect.h"

// The one-pixel frame of the flat borders that replace the sunken client edge of lists, list
// boxes and trees in the light looks.
inline constexpr COLORREF kFrameColor = RGB(130, 135, 144);

// The region value WM_NCPAINT passes for the whole window.
inline const HRGN kWholeWindowUpdate = reinterpret_cast<HRGN>(1);

// The window rectangle in the window's client coordinates, with its sides swapped for a
// right-to-left layout as the client coordinates run there.
CRect WindowRectInClient(HWND window);

// The thickness of the border round the client area: the smaller of its left and top offsets.
int BorderThickness(HWND window);

// The window inside a border of `thickness`, in screen coordinates, limited to `update` unless
// that is null or 1 (the whole window, as WM_NCPAINT passes it): what the default non-client
// painting still has to paint after the border.
platform::GdiHandle<HRGN> InsideBorderRegion(HWND window, int thickness, HRGN update);

// One-pixel rings from the outside in: the first in `outline`, `innerRings` more in `inner`.
void DrawPlainFrame(HDC dc, CRect rect, COLORREF outline, COLORREF inner, int innerRings);

// The four corner pixels of `rect` filled with `brush` (nothing for none): the surface under a
// frame style's rounded corners.
void FillCornerPixels(HDC dc, const CRect& rect, HBRUSH brush);
