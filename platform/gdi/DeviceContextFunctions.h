#pragma once
// Device contexts: making and deleting memory DCs, the objects selected into a DC, its colours
// and modes, origins and clip. Coordinates are logical (MM_TEXT: one unit a pixel) unless said.
#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
// How StretchDIBits merges source pixels that a shrink drops.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
// Shrinks average the source pixels each target pixel covers, enlargements interpolate
// bilinearly.
inline constexpr int HALFTONE = 4;
// Polygon fill modes: ALTERNATE fills between odd and even crossings of the outline, WINDING
// wherever the outline winds around the point.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;
// What a region or clip is; ERROR for failure.
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// The binary raster operation ("mix mode") every line and shape is drawn with: the new pixel
// from the pen's or brush's colour P and the pixel there before, D, bit by bit.
inline constexpr int R2_BLACK = 1;         // 0
inline constexpr int R2_NOTMERGEPEN = 2;   // ~(P | D)
inline constexpr int R2_MASKNOTPEN = 3;    // ~P & D
inline constexpr int R2_NOTCOPYPEN = 4;    // ~P
inline constexpr int R2_MASKPENNOT = 5;    // P & ~D
inline constexpr int R2_NOT = 6;           // ~D
inline constexpr int R2_XORPEN = 7;        // P ^ D
inline constexpr int R2_NOTMASKPEN = 8;    // ~(P & D)
inline constexpr int R2_MASKPEN = 9;       // P & D
inline constexpr int R2_NOTXORPEN = 10;    // ~(P ^ D)
inline constexpr int R2_NOP = 11;          // D
inline constexpr int R2_MERGENOTPEN = 12;  // ~P | D
inline constexpr int R2_COPYPEN = 13;      // P (a new DC's mode)
inline constexpr int R2_MERGEPENNOT = 14;  // P | ~D
inline constexpr int R2_MERGEPEN = 15;     // P | D
inline constexpr int R2_WHITE = 16;        // 1
inline constexpr int R2_LAST = 16;
// The previous mode, or 0 on failure (a bad DC; ERROR_INVALID_PARAMETER for a mode out of
// range).
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);

// How polygons decide what is inside (ALTERNATE, a new DC's mode, or WINDING). The previous
// mode, or 0 on failure.
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);

// The direction in which arcs run from their start to their end, as the screen shows them
// (AD_COUNTERCLOCKWISE, a new DC's, or AD_CLOCKWISE). The previous direction, or 0 on failure.
inline constexpr int AD_COUNTERCLOCKWISE = 1;
inline constexpr int AD_CLOCKWISE = 2;
int SetArcDirection(HDC dc, int direction);
int GetArcDirection(HDC dc);

// A memory DC, compatible with the screen whatever `dc` is, holding a 1 x 1 monochrome bitmap
// until one is selected. Null (ERROR_INVALID_HANDLE) when `dc` is neither null nor a DC.
HDC CreateCompatibleDC(HDC dc);
// Frees the DC and gives up the objects selected into it, which become deletable.
BOOL DeleteDC(HDC dc);

// Selects a bitmap (memory DCs only; refused while another DC holds it), pen, brush or font
// and answers the previous one; null (ERROR_INVALID_HANDLE) for a bad handle or a refusal. A
// region becomes the clip (as SelectClipRgn) and the answer is the clip's kind cast to a handle,
// HGDI_ERROR on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// The object of that kind (OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP) selected now.
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

COLORREF SetTextColor(HDC dc, COLORREF color);   // the previous colour; CLR_INVALID on failure
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);                  // the previous mode; 0 on failure
int GetBkMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// Origins: a logical point p lies at device point p - window origin + viewport origin.
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);
BOOL GetViewportOrgEx(HDC dc, POINT* origin);

// Mapping modes. MM_TEXT maps a logical unit to a pixel; MM_LOMETRIC to a tenth of a millimetre
// and MM_HIENGLISH to a thousandth of an inch of the device's size (HORZSIZE, VERTSIZE), with
// logical y growing upwards. The others are not offered.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOMETRIC = 2;
inline constexpr int MM_HIMETRIC = 3;
inline constexpr int MM_LOENGLISH = 4;
inline constexpr int MM_HIENGLISH = 5;
inline constexpr int MM_TWIPS = 6;
inline constexpr int MM_ISOTROPIC = 7;
inline constexpr int MM_ANISOTROPIC = 8;
// The previous mode; 0, nothing changed, for a bad DC or a mode not offered.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
// The extents the mode maps with: window (logical units) to viewport (device pixels).
BOOL GetWindowExtEx(HDC dc, SIZE* extent);
BOOL GetViewportExtEx(HDC dc, SIZE* extent);

// Saves the DC's state (pen, brush and font, colours, modes, mapping mode, origins, clip,
// position; a memory DC's bitmap stays selected as it is) and answers its level (1 for the
// first), 0 on failure. RestoreDC goes back to the state of
// that level, dropping it and those saved after it; a negative level counts back from the
// latest (-1: the latest). FALSE, the state unchanged, for a level never saved.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int level);

// Clipping. Each answers the clip's kind afterwards, ERROR on failure.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
// A copy of `region` (device coordinates) becomes the clip; null removes the clip.
int SelectClipRgn(HDC dc, HRGN region);
// The smallest rectangle around what can be drawn, in logical coordinates.
int GetClipBox(HDC dc, RECT* box);

namespace platform {

// For the window manager: a DC drawing into `bitmap` with its device point (0, 0) at `origin`
// of the bitmap, bounded by a copy of `systemClip` (device coordinates) whatever the program's
// own clip. Several such DCs may draw into one bitmap at a time: a window's paint and a DC of
// one of its children taken for the moment share the back buffer of their top-level window.
// Null when the handles name no bitmap or region.
HDC CreateWindowSurfaceDC(HBITMAP bitmap, POINT origin, HRGN systemClip);

}
