/*
 * Implements the vector operations that need square roots, angles or tolerances. The degeneracy
 * tests build on one another: collinearity asks whether edges are parallel, coplanarity whether
 * three edges from one point span a volume. Near-zero lengths are treated differently from method
 * to method: left alone, divided by a floor, counted as parallel or answered with NaN.
 */
#include "core/geometry/Point3.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/Scalars.h"

namespace zolib {

namespace {
constexpr double kMinLength = 1e-6;
constexpr double kNormalizedFloor = 1e-5;
// Not a length: it is compared with a squared sine and a product of squared lengths in IsParallel,
// and with a volume in AreIndependent.
constexpr double kTolerance = 1e-6;
}

double Point3::TripleProduct(const Point3& a, const Point3& b, const Point3& c)
{
    return Dot(a, Cross(b, c));
}

double Point3::Length() const
{
    return std::sqrt(LengthSquared());
}

double Point3::Distance(const Point3& a, const Point3& b)
{
    return (a - b).Length();
}

double& Point3::Component(int i)
{
    if (i == 1)
        return y;
    if (i == 2)
        return z;
    return x;
}

Point3& Point3::Normalize()
{
    const double length = Length();
    if (length > kMinLength) {
        x /= length;
        y /= length;
        z /= length;
    }
    return *this;
}

Point3 Point3::NormalizeAndCopy()
{
    Normalize();
    return *this;
}

Point3 Point3::Normalized() const
{
    return *this / std::max(Length(), kNormalizedFloor);
}

double Point3::AngleTo(const Point3& a, const Point3& b)
{
    const double quotient = Dot(a, b) / std::sqrt(a.LengthSquared() * b.LengthSquared());
    if (std::isnan(quotient))
        return quotient;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    return std::acos(std::clamp(quotient, -1.0, 1.0));
}

bool Point3::IsParallel(const Point3& a, const Point3& b)
{
    const double lengths = a.LengthSquared() * b.LengthSquared();
    if (lengths < kTolerance)
        return true;
    const double dot = Dot(a, b);
    // dot * dot / lengths is the squared cosine, so the test bounds the squared sine: angles under
    // about 0.001 radian pass, and so do opposite directions.
    return 1.0 - std::fabs(dot * dot / lengths) < kTolerance;
}

bool Point3::AreIndependent(const Point3& a, const Point3& b, const Point3& c)
{
    return std::fabs(TripleProduct(a, b, c)) >= kTolerance;
}

bool Point3::AreCoplanar(const Point3& p0, const Point3& p1, const Point3& p2, const Point3& p3)
{
    return !AreIndependent(p1 - p0, p2 - p0, p3 - p0);
}

bool Point3::AreCollinear(const Point3& a, const Point3& b, const Point3& c)
{
    const Point3 e1 = b - a;
    const Point3 e2 = c - b;
    const Point3 e3 = c - a;
    return IsParallel(e1, e2) || IsParallel(e1, e3) || IsParallel(e2, e3);
}

Point2 Point3::ProjectOntoAxes(const Point3& u, const Point3& v) const
{
    return {Dot(*this, u), Dot(*this, v)};
}

Point3& Point3::RoundToPrecision(double factor)
{
    zolib::RoundToPrecision(x, factor);
    zolib::RoundToPrecision(y, factor);
    zolib::RoundToPrecision(z, factor);
    return *this;
}

double Dot(const double* a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Point3 RotateAboutAxis(Point3& point, const Point3& centre, const Point3& axis, double angle)
{
    // Turn the axis onto z (about y, then about x), rotate about z, and turn back.
    const Point3 v = point - centre;
    const double f = std::sqrt(axis.z * axis.z + axis.x * axis.x);
    const double h = axis.Length();
    double m;
    double l;
    // With the axis along y, f is 0 and the first turn would divide 0 by 0; it is not needed then,
    // since the axis has no x or z part.
    if (f != 0.0) {
        m = (axis.z / f) * v.z + (axis.x / f) * v.x;
        l = (axis.z / f) * v.x - (axis.x / f) * v.z;
    } else {
        m = v.z;
        l = v.x;
    }
    const double o = f / h;
    const double c = axis.y / h;
    const double t = o * v.y - c * m;
    // u is the component along the axis, which the rotation leaves alone; l and t are the two that
    // mix.
    const double u = c * v.y + o * m;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    const double l2 = cosine * l - sine * t;
    const double t2 = sine * l + cosine * t;
    const double y2 = o * t2 + c * u;
    const double z1 = o * u - c * t2;
    double x2;
    double z2;
    if (f != 0.0) {
        x2 = (axis.x / f) * z1 + (axis.z / f) * l2;
        z2 = (axis.z / f) * z1 - (axis.x / f) * l2;
    } else {
        x2 = l2;
        z2 = z1;
    }
    point = centre + Point3(x2, y2, z2);
    return point;
}

}
