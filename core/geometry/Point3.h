#pragma once
#include "core/geometry/Point2.h"

namespace zolib {

// A position or a direction in space; three doubles x, y, z in this order (handed to OpenGL and
// to array-based code as double[3]).
struct Point3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Point3() = default;
    constexpr Point3(double px, double py, double pz) : x(px), y(py), z(pz) {}
    explicit constexpr Point3(const Point2& p) : x(p.x), y(p.y), z(0.0) {}

    bool operator==(const Point3& o) const { return x == o.x && y == o.y && z == o.z; }

    Point3 operator+(const Point3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Point3 operator-(const Point3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Point3 operator*(double s) const { return {x * s, y * s, z * s}; }
    Point3 operator/(double s) const { return {x / s, y / s, z / s}; }
    Point3& operator+=(const Point3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Point3& operator-=(const Point3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Point3& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }

    static double Dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Point3 Cross(const Point3& a, const Point3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // a . (b x c): the determinant of the rows a, b, c.
    static double TripleProduct(const Point3& a, const Point3& b, const Point3& c);
    double LengthSquared() const { return x * x + y * y + z * z; }
    double Length() const;
    static double DistanceSquared(const Point3& a, const Point3& b) { return (a - b).LengthSquared(); }
    static double Distance(const Point3& a, const Point3& b);
    // No coordinate is infinite or NaN.
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

    // y for 1, z for 2, x for any other index.
    double& Component(int i);

    // Leaves vectors of length 1e-6 or less as they are.
    Point3& Normalize();
    Point3 NormalizeAndCopy();
    // Divides by max(length, 1e-5), so tiny vectors come out short rather than blown up.
    Point3 Normalized() const;

    static double AngleTo(const Point3& a, const Point3& b);
    // A nearly zero vector counts as parallel to anything.
    static bool IsParallel(const Point3& a, const Point3& b);
    static bool AreIndependent(const Point3& a, const Point3& b, const Point3& c);
    static bool AreCoplanar(const Point3& p0, const Point3& p1, const Point3& p2, const Point3& p3);
    static bool AreCollinear(const Point3& a, const Point3& b, const Point3& c);

    // (p . u, p . v); no origin is subtracted.
    Point2 ProjectOntoAxes(const Point3& u, const Point3& v) const;
    Point3& RoundToPrecision(double factor);
};

inline Point3 operator*(double s, const Point3& p) { return p * s; }

// Dot product of two 3-vectors stored as x, y, z.
double Dot(const double* a, const double* b);

// Rotates the point in place about the line through centre along axis (any non-zero length),
// right-handed; returns the result.
Point3 RotateAboutAxis(Point3& point, const Point3& centre, const Point3& axis, double angle);

}
