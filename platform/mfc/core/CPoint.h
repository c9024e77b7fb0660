/*
 * Gives the Win32 POINT constructors and arithmetic without adding data of its own. The compound
 * operators change the point in place through Offset, while the binary ones leave it alone and
 * build a new value.
 */
#pragma once
// A point: POINT with arithmetic. Adding a size moves the point; the difference of two points
// is a size.
#include "platform/base/Types.h"
#include "platform/mfc/core/CSize.h"

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int x, int y) : POINT{x, y} {}
    constexpr CPoint(POINT point) : POINT(point) {}
    // Explicit, so an extent does not turn into a position without a visible conversion.
    constexpr explicit CPoint(SIZE size) : POINT{size.cx, size.cy} {}
    // The signed low and high words of a mouse message's lParam.
    constexpr explicit CPoint(LPARAM packed)
        : POINT{static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(packed))),
                static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(packed)))}
    {
    }

    constexpr void Offset(int dx, int dy) { x += dx; y += dy; }
    constexpr void Offset(SIZE size) { Offset(size.cx, size.cy); }
    constexpr void SetPoint(int newX, int newY) { x = newX; y = newY; }

    constexpr bool operator==(const POINT& other) const { return x == other.x && y == other.y; }
    constexpr CPoint& operator+=(SIZE size) { Offset(size); return *this; }
    // Moves back by handing Offset the negated extent.
    constexpr CPoint& operator-=(SIZE size) { Offset(-size.cx, -size.cy); return *this; }
    constexpr CPoint& operator+=(POINT point) { Offset(point.x, point.y); return *this; }
    constexpr CPoint& operator-=(POINT point) { Offset(-point.x, -point.y); return *this; }
    constexpr CPoint operator+(SIZE size) const { return {x + size.cx, y + size.cy}; }
    constexpr CPoint operator-(SIZE size) const { return {x - size.cx, y - size.cy}; }
    constexpr CPoint operator+(POINT point) const { return {x + point.x, y + point.y}; }
    // The distance between two positions is an extent, hence CSize: (7, 9) - (2, 3) gives 5 by 6.
    // Taking a SIZE away, as above, gives a point.
    constexpr CSize operator-(POINT point) const { return {x - point.x, y - point.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
};
