/*
 * Provides 2D vector arithmetic, pixel conversions and tests on directions. Operations returning a
 * reference change the point in place and can be chained. AreCollinear only chooses which two
 * edges to compare and leaves the verdict to IsParallel.
 */
#include "core/geometry/Point2.h"

#include <algorithm>
#include <cmath>

namespace zolib {

namespace {
constexpr double kMinLength = 1e-6;
constexpr double kParallelTolerance = 1e-6;
}

double Point2::Norm() const
{
    return std::sqrt(LengthSquared());
}

double Point2::Distance(const Point2& a, const Point2& b)
{
    return (a - b).Norm();
}

// The casts truncate towards zero: 1.9 becomes 1 and -0.7 becomes 0.
POINT Point2::ToPOINT() const
{
    return POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
}

Point2& Point2::Scale(double fx, double fy)
{
    x *= fx;
    y *= fy;
    return *this;
}

Point2& Point2::DivideBy(int width, int height)
{
    x /= width;
    y /= height;
    return *this;
}

// The half addresses the pixel's centre: at width 4, pixel 0 maps to 0.125 and pixel 3 to 0.875.
// NormalizedToPixel is the exact inverse.
Point2& Point2::PixelToNormalized(int width, int height)
{
    x = (x + 0.5) / width;
    y = (y + 0.5) / height;
    return *this;
}

Point2& Point2::NormalizedToPixel(int width, int height)
{
    x = width * x - 0.5;
    y = height * y - 0.5;
    return *this;
}

// Leaves a vector of length 1e-6 or less unchanged, whereas Normalized always divides and so needs
// a non-zero vector.
Point2& Point2::Normalize()
{
    const double length = Norm();
    if (length > kMinLength) {
        x /= length;
        y /= length;
    }
    return *this;
}

Point2 Point2::Normalized() const
{
    const double length = Norm();
    return {x / length, y / length};
}

double Point2::AngleTo(const Point2& a, const Point2& b)
{
    // Rounding can push the quotient just outside [-1, 1]; a zero vector yields 0/0 = NaN,
    // which the clamp passes through.
    const double quotient = Dot(a, b) / std::sqrt(a.LengthSquared() * b.LengthSquared());
    if (std::isnan(quotient))
        return quotient;
    return std::acos(std::clamp(quotient, -1.0, 1.0));
}

bool Point2::IsParallel(const Point2& a, const Point2& b)
{
    const double lengths = a.LengthSquared() * b.LengthSquared();
    if (lengths == 0.0)
        return false;
    const double dot = Dot(a, b);
    // The quotient is the squared cosine, so this tests the squared sine: directions within about
    // 0.001 radian match, opposite ones included.
    return 1.0 - std::fabs(dot * dot / lengths) < kParallelTolerance;
}

// If just two points coincide, the other two edges are equal or opposite and the answer is true;
// if all three do, IsParallel sees zero vectors and it is false.
bool Point2::AreCollinear(const Point2& a, const Point2& b, const Point2& c)
{
    // The shortest edge carries the least reliable direction, so the two longer ones decide.
    const Point2 e1 = b - a;
    const Point2 e2 = c - b;
    const Point2 e3 = c - a;
    const double l1 = e1.LengthSquared();
    const double l2 = e2.LengthSquared();
    const double l3 = e3.LengthSquared();
    if (l1 <= l3 && l1 <= l2)
        return IsParallel(e3, e2);
    if (l3 <= l1 && l3 <= l2)
        return IsParallel(e1, e2);
    return IsParallel(e1, e3);
}

Point2& Point2::RotateAround(const Point2& centre, double angle)
{
    // The offset is taken before x is overwritten, because y needs the old x as well.
    const Point2 d = *this - centre;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    x = centre.x + (c * d.x - s * d.y);
    y = centre.y + (s * d.x + c * d.y);
    return *this;
}

}
