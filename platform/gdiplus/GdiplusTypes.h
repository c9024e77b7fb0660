/*
 * Plain value types that start at zero, and a colour packed into one ARGB word. The Gp aliases
 * name the same types, so values pass between both spellings without conversion.
 */
#pragma once
// Points, rectangles and colours of the anti-aliased drawing layer. Colours are straight
// (not premultiplied) 0xAARRGGBB values.
#include "platform/gdiplus/GdiplusEnums.h"

namespace Gdiplus {

struct Point {
    Point() = default;
    Point(INT x, INT y) : X(x), Y(y) {}
    INT X = 0;
    INT Y = 0;
};

struct PointF {
    PointF() = default;
    PointF(REAL x, REAL y) : X(x), Y(y) {}
    REAL X = 0;
    REAL Y = 0;
};

// Holds a size, not a far corner: Rect(10, 20, 30, 40) reaches x 40 and y 60.
struct Rect {
    Rect() = default;
    Rect(INT x, INT y, INT width, INT height) : X(x), Y(y), Width(width), Height(height) {}
    INT X = 0;
    INT Y = 0;
    INT Width = 0;
    INT Height = 0;
};

struct RectF {
    RectF() = default;
    RectF(REAL x, REAL y, REAL width, REAL height) : X(x), Y(y), Width(width), Height(height) {}
    REAL X = 0;
    REAL Y = 0;
    REAL Width = 0;
    REAL Height = 0;
};

class Color {
public:
    Color() = default;
    explicit Color(ARGB argb) : m_argb(argb) {}
    Color(BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : m_argb(MakeARGB(a, r, g, b)) {}

    static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
    {
        // Widened before shifting, since a BYTE promotes to signed int and an alpha of 128 or more
        // would reach its sign bit. Channels 255, 16, 32, 48 give 0xFF102030.
        return (ARGB{a} << 24) | (ARGB{r} << 16) | (ARGB{g} << 8) | ARGB{b};
    }
    ARGB GetValue() const { return m_argb; }
    BYTE GetA() const { return static_cast<BYTE>(m_argb >> 24); }
    // The cast drops the higher channels: 0xFF102030 shifts to 0xFF10 and leaves 0x10.
    BYTE GetR() const { return static_cast<BYTE>(m_argb >> 16); }
    BYTE GetG() const { return static_cast<BYTE>(m_argb >> 8); }
    BYTE GetB() const { return static_cast<BYTE>(m_argb); }

private:
    ARGB m_argb = 0xFF000000u;   // opaque black
};

}

using GpPoint = Gdiplus::Point;
using GpPointF = Gdiplus::PointF;
using GpRect = Gdiplus::Rect;
using GpRectF = Gdiplus::RectF;
