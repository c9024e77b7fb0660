#pragma once
// A correlation: the mapping of one series' patient space into another's. Correlations are
// counted and never copied; the registration subsystem derives every kind from this base and
// adds what it keeps about how a mapping was made.
#include "core/events/counted_base.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "core/geometry/Transformation3.h"
#include "dicom/MappedUIDKey_C.h"

#include <cstdint>
#include <string>

namespace odm {

class CorrelationBase_C : public counted_base<CorrelationBase_C> {
public:
    CorrelationBase_C(const std::string& sourceSeriesUid, const std::string& targetSeriesUid, std::int32_t kind);
    CorrelationBase_C(const CorrelationBase_C&) = delete;
    CorrelationBase_C& operator=(const CorrelationBase_C&) = delete;
    ~CorrelationBase_C() override;

    // A plane of the source series' space in the target series' space.
    virtual zolib::Plane MapPlane(const zolib::Plane& plane) const = 0;
    // A point of the source series' space (millimetres) in the target series' space.
    virtual zolib::Point3 MapPoint(const zolib::Point3& point) const = 0;
    virtual zolib::Transformation3 GetTransformation() const = 0;
    virtual std::int32_t GetType() const = 0;

    const MappedUIDKey_C& GetSourceSeriesKey() const { return m_sourceSeries; }
    const MappedUIDKey_C& GetTargetSeriesKey() const { return m_targetSeries; }
    std::int32_t GetKind() const { return m_kind; }

private:
    MappedUIDKey_C m_sourceSeries;
    MappedUIDKey_C m_targetSeries;
    const std::int32_t m_kind;
};

}
