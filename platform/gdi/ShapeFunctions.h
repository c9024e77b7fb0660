#pragma once
// Pens, brushes, lines and filled shapes. Lines and shapes are aliased; a shape's bounding box
// excludes its right and bottom edges.
#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;   // x: width in pixels; y unused
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_PATTERN = 3;

// PS_SOLID of `width` pixels (0 or 1: one pixel) or PS_NULL; other styles are refused
// (ERROR_INVALID_PARAMETER).
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// A brush that tiles a copy of the bitmap, aligned to the device origin of the DC it paints. A
// monochrome bitmap paints its 0 bits in the DC's text colour and its 1 bits in its background
// colour.
HBRUSH CreatePatternBrush(HBITMAP bitmap);

// Lines: from the current position to the point, the end point excluded; the point becomes
// the current position. Between BeginPath and EndPath they add to the path instead.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
// A closed polygon outlined with the pen and filled with the brush (alternate rule).
BOOL Polygon(HDC dc, const POINT* points, int count);
// Outlined with the pen and filled with the brush. With a null pen the fill covers one pixel
// less on the right and bottom.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// Fill with a brush: the rectangle without its right and bottom edges.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// One-pixel frame with a brush just inside the rectangle.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// Sets one pixel; answers the colour set, or CLR_INVALID (-1) outside the clip or on failure.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
