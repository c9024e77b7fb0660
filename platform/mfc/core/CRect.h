#pragma once
// A rectangle: RECT with its measures and set operations. The right and bottom edges lie
// outside, so a rectangle is empty when its width or height is not positive; empty rectangles
// take no part in unions and intersections.
#include "platform/base/Types.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CSize.h"

using LPCRECT = const RECT*;

class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& rect) : RECT(rect) {}
    constexpr CRect(const RECT* rect) : RECT(*rect) {}
    constexpr CRect(POINT topLeft, SIZE size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Where a RECT pointer is asked for (GetClientRect(&rect) works as well).
    constexpr operator RECT*() { return this; }
    constexpr operator const RECT*() const { return this; }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Rounded toward the top left.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(POINT point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    constexpr bool EqualRect(const RECT& other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
    constexpr bool operator==(const RECT& other) const { return EqualRect(other); }

    constexpr void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    constexpr void CopyRect(const RECT* source) { *this = CRect(*source); }

    constexpr void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    constexpr void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    constexpr void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Each side moves out by the amount (in by a negative one).
    constexpr void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    constexpr void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    constexpr void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    constexpr void InflateRect(const RECT& sides) { InflateRect(sides.left, sides.top, sides.right, sides.bottom); }
    constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    constexpr void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    constexpr void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    constexpr void DeflateRect(const RECT& sides) { DeflateRect(sides.left, sides.top, sides.right, sides.bottom); }
    constexpr void MoveToX(int x) { right += x - left; left = x; }
    constexpr void MoveToY(int y) { bottom += y - top; top = y; }
    constexpr void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    constexpr void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
    // Swaps the sides that lie the wrong way round.
    void NormalizeRect();

    // This becomes the common part of the two, or all zero (and the answer false) when they do
    // not overlap.
    bool IntersectRect(const RECT* first, const RECT* second);
    // This becomes the smallest rectangle around the two that are not empty, or all zero (and
    // the answer false) when both are.
    bool UnionRect(const RECT* first, const RECT* second);

    constexpr CRect& operator+=(POINT point) { OffsetRect(point); return *this; }
    constexpr CRect& operator-=(POINT point) { OffsetRect(-point.x, -point.y); return *this; }
    constexpr CRect operator+(POINT point) const { CRect moved(*this); moved += point; return moved; }
    constexpr CRect operator-(POINT point) const { CRect moved(*this); moved -= point; return moved; }
    CRect& operator&=(const RECT& other) { IntersectRect(this, &other); return *this; }
    CRect& operator|=(const RECT& other) { UnionRect(this, &other); return *this; }
    CRect operator&(const RECT& other) const { CRect result; result.IntersectRect(this, &other); return result; }
    CRect operator|(const RECT& other) const { CRect result; result.UnionRect(this, &other); return result; }
};
