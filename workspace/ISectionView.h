#pragma once
// The section (MPR) side of a view: its plane, orientation, line points and orthogonal group.
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"

#include <cstdint>

class COrthogonaler;

class ISectionView {
public:
    virtual ~ISectionView() = default;
    [[nodiscard]] virtual zolib::Plane GetSectionPlane() const = 0;
    // 1, 2 or 3 for a standard orientation, any other value for an oblique one.
    [[nodiscard]] virtual std::int32_t GetSectionOrientation() const = 0;
    // The two ends of the view's section line.
    virtual void GetLinePoints(zolib::Point3& first, zolib::Point3& second) const = 0;
    // The coupling of the three orthogonal views the view belongs to, or null.
    [[nodiscard]] virtual COrthogonaler* GetOrthogonalGroup() const = 0;
    // Back to the view's standard orientation.
    virtual void ResetOrientation() = 0;
    // Places the section: through the view's MPR segment when it takes it, else the view itself;
    // the line points only for a view of a linked pair (null otherwise).
    virtual void SetPlane(const zolib::Plane& /*plane*/, bool /*force*/, const zolib::Point3* /*lineStart*/,
                          const zolib::Point3* /*lineEnd*/)
    {
    }

    // ------------------------------------------------------------------ section plane and corners
    // The two corner points of the view's section.
    virtual void GetCornerPoints(zolib::Point3& /*first*/, zolib::Point3& /*second*/) const {}
    // Hands the plane to the view's orthogonal group when it has one, else sets the view's own
    // section plane (with the corner points when given) and redraws.
    virtual void SetSectionPlane(const zolib::Plane& /*plane*/, bool /*force*/, const zolib::Point3* /*firstCorner*/,
                                 const zolib::Point3* /*secondCorner*/)
    {
    }
};
