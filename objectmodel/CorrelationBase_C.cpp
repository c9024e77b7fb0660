/*
 * Stores the two series keys and the kind at construction; the mapping itself is left to derived
 * classes.
 */
#include "objectmodel/CorrelationBase_C.h"

namespace odm {

CorrelationBase_C::CorrelationBase_C(const std::string& sourceSeriesUid, const std::string& targetSeriesUid,
                                     std::int32_t kind)
    : m_sourceSeries(sourceSeriesUid), m_targetSeries(targetSeriesUid), m_kind(kind)
{
}

CorrelationBase_C::~CorrelationBase_C() = default;

}
