#pragma once
#include "core/geometry/CGenericTransformation.h"
#include "core/geometry/Matrix.h"

namespace zolib {

// A 4 x 4 homogeneous transformation of space acting on column vectors, translation in the last
// column; the last row plays no part in mapping (no perspective division).
class Transformation3 : public Matrix, public trafo::CGenericTransformation {
public:
    Transformation3();
    // Callers pass 4 x 4.
    explicit Transformation3(const Matrix& matrix);
    // 16 doubles in row-major order.
    explicit Transformation3(const double* values);
    Transformation3(const Transformation3& other);

    using trafo::CGenericTransformation::TransformPoint;
    using trafo::CGenericTransformation::TransformVector;
    void TransformPoint(Point3& result, const Point3& point) const override;
    void TransformVector(Point3& result, const Point3& vector) const override;
    Point3 TransformPoint(const Point3& point) const;
    // The upper-left 3 x 3 block only.
    Point3 TransformVector(const Point3& vector) const;
    // The point (x, y, 0).
    Point3 TransformPoint2(const Point2& point) const;

    // Fitted to the images of the origin and the unit points; the identity when this
    // transformation flattens space.
    Transformation3 GetInverse() const;
};

}
