#pragma once
#include "core/geometry/Plane.h"
#include "core/geometry/Transformation3.h"

namespace zolib {

class Polygon;
class Polygon3;

// Maps between the 2D coordinates of an image and the plane in space that the image shows.
class PlaneMapping {
public:
    PlaneMapping();

    void Reset() { m_valid = false; }
    bool IsValid() const { return m_valid; }
    // Fitted from three correspondences; false when either triple is collinear or the fit fails.
    [[nodiscard]] bool Setup(const Point2& p0, const Point2& p1, const Point2& p2, const Point3& q0, const Point3& q1,
                             const Point3& q2);
    Point3 ImageToSpace(const Point2& p) const;
    // Projects onto the plane first.
    Point2 SpaceToImage(const Point3& p) const;
    // Replaces the 2D polygon by the mapped vertices and copies the hole flag; returns it.
    bool SpaceToImage(const Polygon3& source, Polygon& result) const;

private:
    Transformation3 m_imageToSpace;
    Transformation3 m_spaceToImage;
    Plane m_plane;
    bool m_valid = false;
};

}
