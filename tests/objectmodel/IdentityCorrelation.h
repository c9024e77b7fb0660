#pragma once
// A correlation that maps every point and plane onto itself, named by the UIDs of its source and
// target series: for the tests that only ask which series a correlation relates.
#include "objectmodel/CorrelationBase_C.h"

#include <cstdint>
#include <string>

namespace correlationtest {

class IdentityCorrelation final : public odm::CorrelationBase_C {
public:
    IdentityCorrelation(const std::string& sourceSeriesUid, const std::string& targetSeriesUid)
        : CorrelationBase_C(sourceSeriesUid, targetSeriesUid, 1)
    {
    }
    zolib::Plane MapPlane(const zolib::Plane& plane) const override { return plane; }
    zolib::Point3 MapPoint(const zolib::Point3& point) const override { return point; }
    zolib::Transformation3 GetTransformation() const override { return {}; }
    std::int32_t GetType() const override { return 1; }
};

inline utility::intrusive_ptr<odm::CorrelationBase_C> Correlate(const std::string& sourceSeriesUid,
                                                                const std::string& targetSeriesUid)
{
    return utility::intrusive_ptr<odm::CorrelationBase_C>(new IdentityCorrelation(sourceSeriesUid, targetSeriesUid));
}

}
