#pragma once
// Registrations between two series' spaces whose mapping a test knows exactly: the identity, a
// shift, a quarter turn about z around a point, and one that folds all of space onto a line.
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "core/geometry/Transformation3.h"
#include "objectmodel/CorrelationBase_C.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace mprtest {

class MappedCorrelation final : public odm::CorrelationBase_C {
public:
    using Mapping = std::function<zolib::Point3(const zolib::Point3&)>;

    explicit MappedCorrelation(Mapping mapping)
        : CorrelationBase_C("1.2.826.0.1.3680043.9.7433.214.1", "1.2.826.0.1.3680043.9.7433.214.2", 1),
          m_mapping(std::move(mapping))
    {
    }
    zolib::Plane MapPlane(const zolib::Plane& plane) const override
    {
        zolib::Point3 p0;
        zolib::Point3 p1;
        zolib::Point3 p2;
        plane.GetThreePoints(p0, p1, p2);
        return zolib::Plane(MapPoint(p0), MapPoint(p1), MapPoint(p2));
    }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override { return m_mapping(point); }
    zolib::Transformation3 GetTransformation() const override { return {}; }
    std::int32_t GetType() const override { return 1; }

private:
    Mapping m_mapping;
};

inline utility::intrusive_ptr<odm::CorrelationBase_C> MakeCorrelation(MappedCorrelation::Mapping mapping)
{
    return utility::intrusive_ptr<odm::CorrelationBase_C>(new MappedCorrelation(std::move(mapping)));
}

inline utility::intrusive_ptr<odm::CorrelationBase_C> IdentityCorrelation()
{
    return MakeCorrelation([](const zolib::Point3& p) { return p; });
}

inline utility::intrusive_ptr<odm::CorrelationBase_C> ShiftCorrelation(const zolib::Point3& shift)
{
    return MakeCorrelation([shift](const zolib::Point3& p) { return p + shift; });
}

// (x, y) -> (-y, x) about `centre`.
inline utility::intrusive_ptr<odm::CorrelationBase_C> QuarterTurnAboutZ(const zolib::Point3& centre)
{
    return MakeCorrelation([centre](const zolib::Point3& p) {
        const zolib::Point3 d = p - centre;
        return centre + zolib::Point3{-d.y, d.x, d.z};
    });
}

// Every point onto the x axis: no plane survives it.
inline utility::intrusive_ptr<odm::CorrelationBase_C> OntoALine()
{
    return MakeCorrelation([](const zolib::Point3& p) { return zolib::Point3{p.x + p.y + p.z, 0.0, 0.0}; });
}

}
