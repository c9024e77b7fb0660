#pragma once
// Brushes: solid, null, pattern and hatch brushes, and the brush origin of a DC.
#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;   // the HS_ style of a hatch brush
};

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_HATCHED = 2;
inline constexpr UINT BS_PATTERN = 3;

// Hatch styles: lines one pixel wide, 8 pixels apart.
inline constexpr int HS_HORIZONTAL = 0;   // -----
inline constexpr int HS_VERTICAL = 1;     // |||||
inline constexpr int HS_FDIAGONAL = 2;    // \\\\\ (from the top left down to the right)
inline constexpr int HS_BDIAGONAL = 3;    // ///// (from the bottom left up to the right)
inline constexpr int HS_CROSS = 4;        // +++++
inline constexpr int HS_DIAGCROSS = 5;    // xxxxx

HBRUSH CreateSolidBrush(COLORREF color);
// A brush that tiles a copy of the bitmap, aligned to the DC's brush origin. A monochrome
// bitmap paints its 0 bits in the DC's text colour and its 1 bits in its background colour.
// Null (ERROR_INVALID_HANDLE) for a handle that names no bitmap.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// A brush of one of the HS_ styles: its lines in `color`, its gaps in the DC's background
// colour in OPAQUE mode and untouched in TRANSPARENT mode, its 8 x 8 cell aligned to the DC's
// brush origin. Null (ERROR_INVALID_PARAMETER) for a style out of range.
HBRUSH CreateHatchBrush(int style, COLORREF color);
// Makes a brush of any of the styles above from its description.
HBRUSH CreateBrushIndirect(const LOGBRUSH* description);

// The device point where pattern and hatch cells start (0, 0 for a new DC). Two fills meet
// without a seam when they share it, whatever their DC's mapping.
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetBrushOrgEx(HDC dc, POINT* origin);
// Brushes are aligned when they paint, never when they are selected, so this only checks the
// handle: TRUE for a brush or a pen, FALSE (ERROR_INVALID_HANDLE) otherwise.
BOOL UnrealizeObject(HGDIOBJ object);
