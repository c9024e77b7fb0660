#pragma once
// The correlation that carries one series' patient space into another's, from the
// registrations of the application state; null without the state, without registrations or
// without a correlation.
#include "core/events/intrusive_ptr.h"

namespace odm {
class CorrelationBase_C;
class Series;
}

utility::intrusive_ptr<odm::CorrelationBase_C> FindSegmentCorrelation(const odm::Series* from, const odm::Series* to);
