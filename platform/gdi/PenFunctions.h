#pragma once
// Pens: the simple ones of CreatePen and the extended ones of ExtCreatePen.
#include "platform/base/Types.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;   // x: width in pixels; y unused
    COLORREF lopnColor;
};
static_assert(sizeof(LOGPEN) == 16);

// The description GetObjectW gives of an extended pen: the style entries follow the fixed part,
// so the record is offsetof(EXTLOGPEN, elpStyleEntry) + 4 bytes per entry long.
struct EXTLOGPEN {
    DWORD elpPenStyle;
    DWORD elpWidth;
    UINT elpBrushStyle;
    COLORREF elpColor;
    ULONG_PTR elpHatch;
    DWORD elpNumEntries;
    DWORD elpStyleEntry[1];
};
static_assert(sizeof(EXTLOGPEN) == 32);

inline constexpr DWORD OBJ_EXTPEN = 11;

// The line style (the low four bits of a pen style).
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;
inline constexpr int PS_USERSTYLE = 7;
inline constexpr int PS_ALTERNATE = 8;
inline constexpr int PS_STYLE_MASK = 0x0000000F;
// End caps and joins of geometric pens.
inline constexpr int PS_ENDCAP_ROUND = 0x00000000;
inline constexpr int PS_ENDCAP_SQUARE = 0x00000100;
inline constexpr int PS_ENDCAP_FLAT = 0x00000200;
inline constexpr int PS_ENDCAP_MASK = 0x00000F00;
inline constexpr int PS_JOIN_ROUND = 0x00000000;
inline constexpr int PS_JOIN_BEVEL = 0x00001000;
inline constexpr int PS_JOIN_MITER = 0x00002000;
inline constexpr int PS_JOIN_MASK = 0x0000F000;
// The pen type.
inline constexpr int PS_COSMETIC = 0x00000000;
inline constexpr int PS_GEOMETRIC = 0x00010000;
inline constexpr int PS_TYPE_MASK = 0x000F0000;

// The most style entries a PS_USERSTYLE pen takes.
inline constexpr DWORD kMaxPenStyleEntries = 16;

// `style` is PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL or PS_INSIDEFRAME;
// `width` in pixels (0 or less: one pixel). A styled pen wider than one pixel draws solid, as
// styles are only ever drawn with one-pixel pens. Other styles fail with
// ERROR_INVALID_PARAMETER.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* description);
// A cosmetic pen (PS_COSMETIC, width 1: PS_SOLID, the dash styles, PS_NULL, PS_ALTERNATE or
// PS_USERSTYLE with its entries in pixels) or a geometric one (PS_GEOMETRIC, any width in
// logical units: PS_SOLID, the dash styles, PS_NULL, PS_INSIDEFRAME or PS_USERSTYLE with its
// entries in logical units; end caps and joins), drawn in the colour of a BS_SOLID brush.
// A user style has 1 to 16 entries, alternately drawn and skipped lengths, not all zero; it is
// given only with PS_USERSTYLE. Anything else fails with ERROR_INVALID_PARAMETER and makes
// nothing.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styleEntries);
