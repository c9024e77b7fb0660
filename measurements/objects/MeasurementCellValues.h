#pragma once
// What a box or region measurement keeps in a view cell's record besides its version and label
// box: the values it computed for that cell's slab, and which measurement made them. Records are
// kept by the segment under the measurement's address and outlive it; a new measurement at the
// same address must not take an old one's values for its own, so the record carries the serial
// of the measurement that filled it.
#include "measurements/MeasurementValues.h"

#include <cstdint>

struct MeasurementCellValues {
    MeasurementValueMap values;
    // The serial of the measurement that made the record (CMeasurement::GetSerial); 0 none.
    std::uint64_t serial = 0;
};
