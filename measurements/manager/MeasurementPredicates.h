#pragma once
// The filters of the store's walks, as function objects over a measurement.
#include "measurements/objects/CMeasurement.h"

namespace Measurement {

// Every point group found what it refers to.
struct Linked {
    bool operator()(const CMeasurement& measurement) const { return measurement.GetLinkState() == kMeasurementLinked; }
};

struct NotLinked {
    bool operator()(const CMeasurement& measurement) const { return measurement.GetLinkState() != kMeasurementLinked; }
};

struct Locked {
    bool operator()(const CMeasurement& measurement) const { return measurement.IsLocked(); }
};

} // namespace Measurement
