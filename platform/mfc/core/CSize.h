/*
 * Gives the Win32 SIZE constructors and arithmetic by component, without data of its own. Nothing
 * is clamped, so components can become negative.
 */
#pragma once
// An extent: SIZE with arithmetic.
#include "platform/base/Types.h"

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int width, int height) : SIZE{width, height} {}
    // Implicit, so a plain SIZE can be given where a CSize is expected.
    constexpr CSize(SIZE size) : SIZE(size) {}
    // The x and y of a point as width and height.
    constexpr explicit CSize(POINT point) : SIZE{point.x, point.y} {}

    constexpr bool operator==(const SIZE& other) const { return cx == other.cx && cy == other.cy; }
    constexpr CSize& operator+=(SIZE other) { cx += other.cx; cy += other.cy; return *this; }
    constexpr CSize& operator-=(SIZE other) { cx -= other.cx; cy -= other.cy; return *this; }
    constexpr CSize operator+(SIZE other) const { return {cx + other.cx, cy + other.cy}; }
    // For example, (3, 4) - (5, 1) gives (-2, 3).
    constexpr CSize operator-(SIZE other) const { return {cx - other.cx, cy - other.cy}; }
    constexpr CSize operator-() const { return {-cx, -cy}; }
};
