#pragma once
// Correlations whose mapping a test knows exactly: one that carries points by a function of the
// test, and the mappings the tests use most (the identity, a shift, a quarter turn about z around
// a point, and one that folds all of space onto a line).
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "core/geometry/Transformation3.h"
#include "objectmodel/CorrelationBase_C.h"
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace correlationtest {

inline const std::string kMappedSourceUid = "1.2.826.0.1.3680043.9.7433.55.1";
inline const std::string kMappedTargetUid = "1.2.826.0.1.3680043.9.7433.55.2";

class MappedCorrelation final : public odm::CorrelationBase_C {
public:
    using PointMapping = std::function<zolib::Point3(const zolib::Point3&)>;
    using PlaneMapping = std::function<zolib::Plane(const zolib::Plane&)>;

    // Without a plane mapping a plane maps to the plane through its three mapped points.
    explicit MappedCorrelation(PointMapping points, PlaneMapping planes = {},
                               const std::string& sourceSeriesUid = kMappedSourceUid,
                               const std::string& targetSeriesUid = kMappedTargetUid)
        : CorrelationBase_C(sourceSeriesUid, targetSeriesUid, 1),
          m_points(std::move(points)),
          m_planes(std::move(planes))
    {
    }
    zolib::Plane MapPlane(const zolib::Plane& plane) const override
    {
        if (m_planes)
            return m_planes(plane);
        zolib::Point3 p0;
        zolib::Point3 p1;
        zolib::Point3 p2;
        plane.GetThreePoints(p0, p1, p2);
        return zolib::Plane(MapPoint(p0), MapPoint(p1), MapPoint(p2));
    }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override { return m_points(point); }
    zolib::Transformation3 GetTransformation() const override { return {}; }
    std::int32_t GetType() const override { return 1; }

private:
    PointMapping m_points;
    PlaneMapping m_planes;
};

inline utility::intrusive_ptr<odm::CorrelationBase_C> MakeCorrelation(MappedCorrelation::PointMapping points,
                                                                      MappedCorrelation::PlaneMapping planes = {})
{
    return utility::intrusive_ptr<odm::CorrelationBase_C>(new MappedCorrelation(std::move(points), std::move(planes)));
}

// Every point and plane onto itself, exactly.
inline utility::intrusive_ptr<odm::CorrelationBase_C> IdentityCorrelation()
{
    return MakeCorrelation([](const zolib::Point3& p) { return p; }, [](const zolib::Plane& plane) { return plane; });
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
