#pragma once
#include "core/geometry/Matrix.h"
#include "core/geometry/Point2.h"

namespace zolib {

// A 3 x 3 homogeneous transformation of the plane acting on column vectors.
class Transformation2 : public Matrix {
public:
    Transformation2();
    Point2 Transform(const Point2& p) const;
};

}
