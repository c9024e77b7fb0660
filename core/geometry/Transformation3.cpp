#include "core/geometry/Transformation3.h"

namespace zolib {

Transformation3::Transformation3() : Matrix(4, 4)
{
    SetIdentity();
}

Transformation3::Transformation3(const Matrix& matrix) : Matrix(matrix) {}

Transformation3::Transformation3(const double* values) : Matrix(4, 4, values) {}

Transformation3::Transformation3(const Transformation3& other) : Matrix(other), trafo::CGenericTransformation() {}

void Transformation3::TransformPoint(Point3& result, const Point3& p) const
{
    const Matrix& m = *this;
    result = {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
              m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
              m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

void Transformation3::TransformVector(Point3& result, const Point3& v) const
{
    const Matrix& m = *this;
    result = {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
              m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}

Point3 Transformation3::TransformPoint(const Point3& point) const
{
    Point3 result;
    TransformPoint(result, point);
    return result;
}

Point3 Transformation3::TransformVector(const Point3& vector) const
{
    Point3 result;
    TransformVector(result, vector);
    return result;
}

Point3 Transformation3::TransformPoint2(const Point2& point) const
{
    return TransformPoint(Point3(point));
}

Transformation3 Transformation3::GetInverse() const
{
    const Point3 units[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    PointPair pairs[4];
    for (int k = 0; k < 4; ++k) {
        // Through the virtual map, so that a derived transformation inverts its own mapping.
        const trafo::CGenericTransformation& generic = *this;
        generic.TransformPoint(pairs[k].source, units[k]);
        pairs[k].target = units[k];
    }
    Transformation3 inverse;
    if (!inverse.SetFromPointPairs(pairs[0], pairs[1], pairs[2], pairs[3]))
        inverse.SetIdentity();
    return inverse;
}

}
