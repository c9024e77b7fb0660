/*
 * Connects stored type names with the classes of the line measurements by registering one factory
 * function for each name.
 */
#include "measurements/objects/LineMeasurementTypes.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementAngle.h"
#include "measurements/objects/CMeasurementCTR.h"
#include "measurements/objects/CMeasurementCobbAngle.h"
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "measurements/objects/CMeasurementDistance.h"
#include "measurements/objects/CMeasurementMarker.h"
#include "measurements/objects/CMeasurementRatio.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "studies/Study_C.h"

#include <utility>

namespace measurements {

namespace {

// One instantiation per class gives the registry plain functions of a single signature; the
// unnamed number is part of that signature and is not used. Kind needs a constructor that takes
// the owning study.
template <class Kind>
utility::intrusive_ptr<CMeasurement> MakeKind(utility::intrusive_ptr<Study_C> owner, std::int32_t)
{
    return utility::intrusive_ptr<CMeasurement>(new Kind(std::move(owner)));
}

}

// A name must be paired with its own class here, since the compiler accepts any pairing: all the
// factories have the same type.
void RegisterLineMeasurementTypes()
{
    RegisterStoredMeasurementType(frames::DISTANCE, &MakeKind<CMeasurementDistance>);
    RegisterStoredMeasurementType(frames::ANGLE, &MakeKind<CMeasurementAngle>);
    RegisterStoredMeasurementType(frames::COBB, &MakeKind<CMeasurementCobbAngle>);
    RegisterStoredMeasurementType(frames::RATIO, &MakeKind<CMeasurementRatio>);
    RegisterStoredMeasurementType(frames::CTR, &MakeKind<CMeasurementCTR>);
    RegisterStoredMeasurementType(frames::PROFILE, &MakeKind<CMeasurementDensityProfile>);
    RegisterStoredMeasurementType(frames::MARKER, &MakeKind<CMeasurementMarker>);
}

}
