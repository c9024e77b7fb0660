#include "core/geometry/Triangle3.h"

namespace zolib {

namespace {
constexpr double kDegenerate = 1e-4;
constexpr double kThird = 0.3333333333333333;
}

Point3 Triangle3::AreaVector() const
{
    return Point3::Cross(b - a, c - a) * 0.5;
}

double Triangle3::Area() const
{
    return Point3::Cross(b - a, c - a).Length() / 2.0;
}

Point3 Triangle3::Normal() const
{
    Point3 n = Point3::Cross(b - a, c - a);
    n.Normalize();
    return n;
}

Point3 Triangle3::Centroid() const
{
    return (a + b + c) * kThird;
}

bool Triangle3::IsNonDegenerate() const
{
    return Point3::Cross(b - a, c - a).LengthSquared() > kDegenerate;
}

int Triangle3::OrientationSign(int axis) const
{
    if (axis < 0 || axis > 2)
        return 0;
    Point3 v = AreaVector();
    const double component = v.Component(axis);
    return component > 0.0 ? 1 : (component < 0.0 ? -1 : 0);
}

}
