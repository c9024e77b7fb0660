#pragma once
#include "core/geometry/Point3.h"

namespace zolib {

// Three corner points with the area, normal and orientation measures of meshes and contours.
struct Triangle3 {
    Point3 a;
    Point3 b;
    Point3 c;

    Triangle3() = default;
    Triangle3(const Point3& pa, const Point3& pb, const Point3& pc) : a(pa), b(pb), c(pc) {}

    // Half the cross product of the edges from a.
    Point3 AreaVector() const;
    double Area() const;
    // Unit normal by the right-hand rule; left as it is when shorter than 1e-6.
    Point3 Normal() const;
    Point3 Centroid() const;
    // The squared length of the edge cross product exceeds 1e-4.
    bool IsNonDegenerate() const;
    // Sign of the area vector's x (0), y (1) or z (2) component; 0 for any other axis.
    int OrientationSign(int axis) const;
};

}
