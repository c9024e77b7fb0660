#pragma once
#include "platform/base/Types.h"

#include <cmath>

namespace zolib {

// A position or a direction in the plane; two doubles x, y in this order (callers rely on the
// layout).
struct Point2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Point2() = default;
    constexpr Point2(double px, double py) : x(px), y(py) {}
    explicit Point2(const POINT& p) : x(static_cast<double>(p.x)), y(static_cast<double>(p.y)) {}

    bool operator==(const Point2& o) const { return x == o.x && y == o.y; }

    Point2 operator+(const Point2& o) const { return {x + o.x, y + o.y}; }
    Point2 operator-(const Point2& o) const { return {x - o.x, y - o.y}; }
    Point2 operator*(double s) const { return {x * s, y * s}; }
    Point2 operator/(double s) const { return {x / s, y / s}; }
    Point2& operator+=(const Point2& o) { x += o.x; y += o.y; return *this; }
    Point2& operator-=(const Point2& o) { x -= o.x; y -= o.y; return *this; }
    Point2& operator*=(double s) { x *= s; y *= s; return *this; }

    static double Dot(const Point2& a, const Point2& b) { return a.x * b.x + a.y * b.y; }
    double LengthSquared() const { return x * x + y * y; }
    double Norm() const;
    static double DistanceSquared(const Point2& a, const Point2& b) { return (a - b).LengthSquared(); }
    static double Distance(const Point2& a, const Point2& b);
    // Neither coordinate is infinite or NaN.
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }

    // Truncates toward zero.
    POINT ToPOINT() const;
    Point2& Scale(double fx, double fy);
    Point2& DivideBy(int width, int height);
    // Pixel index to the [0, 1] coordinate of the pixel's centre, and back.
    Point2& PixelToNormalized(int width, int height);
    Point2& NormalizedToPixel(int width, int height);

    // Leaves vectors of length 1e-6 or less as they are.
    Point2& Normalize();
    // No threshold: the caller guarantees a non-zero vector.
    Point2 Normalized() const;

    // In [0, pi]; NaN when either vector is zero.
    static double AngleTo(const Point2& a, const Point2& b);
    // False when either vector is zero.
    static bool IsParallel(const Point2& a, const Point2& b);
    static bool AreCollinear(const Point2& a, const Point2& b, const Point2& c);

    // Positive angles turn from +x towards +y.
    Point2& RotateAround(const Point2& centre, double angle);
};

inline Point2 operator*(double s, const Point2& p) { return p * s; }

}
