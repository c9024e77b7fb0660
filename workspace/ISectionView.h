#pragma once
// The section (MPR) side of a view: its plane, orientation, line points and orthogonal group.
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"

#include <cstdint>

class ISectionView {
public:
    virtual ~ISectionView() = default;
    [[nodiscard]] virtual zolib::Plane GetSectionPlane() const = 0;
    [[nodiscard]] virtual std::int32_t GetSectionOrientation() const = 0;
    // The two ends of the view's section line.
    virtual void GetLinePoints(zolib::Point3& first, zolib::Point3& second) const = 0;
    // The coupling of the three orthogonal views the view belongs to, or null.
    [[nodiscard]] virtual void* GetOrthogonalGroup() const = 0;
    // Back to the view's standard orientation.
    virtual void ResetOrientation() = 0;
};
