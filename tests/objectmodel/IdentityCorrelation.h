#pragma once
// A correlation that maps every point and plane onto itself, named by the UIDs of its source and
// target series, and the case of a table that asks whether a correlation fits a pair of series:
// for the tests that only ask which series a correlation relates.
#include "objectmodel/CorrelationBase_C.h"
#include "tests/objectmodel/MappedCorrelation.h"
#include "core/events/intrusive_ptr.h"

#include <string>

namespace odm {
class SeriesBase_C;
}

namespace correlationtest {

inline utility::intrusive_ptr<odm::CorrelationBase_C> Correlate(const std::string& sourceSeriesUid,
                                                                const std::string& targetSeriesUid)
{
    return utility::intrusive_ptr<odm::CorrelationBase_C>(
        new MappedCorrelation([](const zolib::Point3& p) { return p; }, [](const zolib::Plane& plane) { return plane; },
                              sourceSeriesUid, targetSeriesUid));
}

// Whether `correlation` fits the pair (from, to).
struct FitCase {
    const char* name;
    utility::intrusive_ptr<odm::SeriesBase_C> from, to;
    utility::intrusive_ptr<odm::CorrelationBase_C> correlation;
    bool valid;
};

}
