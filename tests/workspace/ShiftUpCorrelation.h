#pragma once
// A registration that moves every point of one series' space up by a fixed shift in z, so that a
// test knows where each plane lands in the other series.
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "objectmodel/CorrelationBase_C.h"

#include <cstdint>
#include <string>

namespace workspacetest {

class ShiftUpCorrelation final : public odm::CorrelationBase_C {
public:
    ShiftUpCorrelation(const std::string& from, const std::string& to, double shift)
        : odm::CorrelationBase_C(from, to, 1), m_shift(shift)
    {
    }
    zolib::Plane MapPlane(const zolib::Plane& plane) const override
    {
        return zolib::Plane(plane.A(), plane.B(), plane.C(), plane.D() - plane.C() * m_shift);
    }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override { return {point.x, point.y, point.z + m_shift}; }
    zolib::Transformation3 GetTransformation() const override { return {}; }
    std::int32_t GetType() const override { return 1; }

private:
    double m_shift;
};

}
