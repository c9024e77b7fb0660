#pragma once
#include "core/geometry/Point3.h"

namespace zolib::trafo {

// What code that only maps points and directions needs of a transformation.
class CGenericTransformation {
public:
    virtual ~CGenericTransformation() = default;
    virtual void TransformPoint(Point3& result, const Point3& point) const = 0;
    virtual void TransformVector(Point3& result, const Point3& vector) const = 0;
};

}
