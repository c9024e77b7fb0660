#include "core/geometry/Transformation2.h"

namespace zolib {

Transformation2::Transformation2() : Matrix(3, 3)
{
    SetIdentity();
}

Point2 Transformation2::Transform(const Point2& p) const
{
    const Matrix& m = *this;
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2), m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2)};
}

}
