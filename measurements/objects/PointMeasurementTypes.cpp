/*
 * Ties the stored probe type to a factory function, which the registration hands over as a plain
 * pointer.
 */
#include "measurements/objects/PointMeasurementTypes.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementProbe.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "studies/Study_C.h"

#include <utility>

namespace measurements {

namespace {

// The integer argument goes unused: a probe is built from its owner alone.
utility::intrusive_ptr<CMeasurement> MakeProbe(utility::intrusive_ptr<Study_C> owner, std::int32_t)
{
    return utility::intrusive_ptr<CMeasurement>(new CMeasurementProbe(std::move(owner)));
}

}

void RegisterPointMeasurementTypes()
{
    RegisterStoredMeasurementType(frames::PROBE, &MakeProbe);
}

}
