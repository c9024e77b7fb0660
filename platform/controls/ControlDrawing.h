#pragma once
// Small drawing and measuring steps the common controls share.
#include "platform/gdi/GdiObjects.h"

#include <string>

namespace platform {

// Fills `rect` with a solid colour; an empty rectangle draws nothing.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
// The width of one line of `text` and the height of a line, in `font` (null: the system font)
// on `window`'s screen.
int TextWidthIn(HWND window, HFONT font, const std::wstring& text);
int LineHeightIn(HWND window, HFONT font);
}
