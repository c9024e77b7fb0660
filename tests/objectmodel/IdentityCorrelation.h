#pragma once
// A correlation that maps every point and plane onto itself, named by the UIDs of its source and
// target series, and the case of a table that asks whether a correlation fits a pair of series:
// for the tests that only ask which series a correlation relates.
#include "objectmodel/CorrelationBase_C.h"

#include <cstdint>
#include <string>

namespace odm {
class SeriesBase_C;
}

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

// Whether `correlation` fits the pair (from, to).
struct FitCase {
    const char* name;
    utility::intrusive_ptr<odm::SeriesBase_C> from, to;
    utility::intrusive_ptr<odm::CorrelationBase_C> correlation;
    bool valid;
};

}
