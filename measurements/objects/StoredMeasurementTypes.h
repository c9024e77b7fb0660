#pragma once
// The measurement class made for a stored type name when measurements are read back: "TEXT" makes
// a text annotation, each measurement kind registers its own names, "INTERVAL" makes nothing, and
// every other name (also "VALUE_RATIO", which is never read back as a ratio) makes an unknown
// measurement that keeps its item. "NONE" makes a measurement of type 14, which the reader then
// rejects. Names are matched exactly.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <string_view>

class CMeasurement;
class Study_C;

namespace measurements {

using StoredMeasurementFactory = utility::intrusive_ptr<CMeasurement> (*)(utility::intrusive_ptr<Study_C> owner,
                                                                          std::int32_t type);

// Makes `factory` answer for the stored name of `type` (CMeasurement::GetStoredTypeName);
// a later registration for the same type replaces the earlier one. Safe from any thread.
void RegisterStoredMeasurementType(std::int32_t type, StoredMeasurementFactory factory);

// The factory registered for `type` now; null when none is, and for the types whose stored
// names are fixed or that have no stored name. Lets a caller put back what it replaced.
StoredMeasurementFactory FindStoredMeasurementFactory(std::int32_t type);

// The new, empty measurement for the stored name; null for "INTERVAL".
utility::intrusive_ptr<CMeasurement> CreateStoredMeasurement(std::string_view storedName,
                                                             utility::intrusive_ptr<Study_C> owner);

}
