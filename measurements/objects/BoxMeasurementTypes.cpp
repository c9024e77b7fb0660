/*
 * Ties each stored type to a function that builds its object for a given study. Types with a class
 * of their own share one template, instantiated per class, while the two ratios share a function
 * that passes the type on. Both have the same signature, so the registry can take either as a
 * plain pointer.
 */
#include "measurements/objects/BoxMeasurementTypes.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurementDensityArea.h"
#include "measurements/objects/CMeasurementEllipse.h"
#include "measurements/objects/CMeasurementEllipseMarker.h"
#include "measurements/objects/CMeasurementObjectRatio.h"
#include "measurements/objects/CMeasurementRectangle.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "studies/Study_C.h"

#include <utility>

namespace measurements {

namespace {

// The class alone settles the kind here, so the type argument is ignored; Kind must be
// constructible from the owner alone.
template <class Kind>
utility::intrusive_ptr<CMeasurement> MakeKind(utility::intrusive_ptr<Study_C> owner, std::int32_t)
{
    return utility::intrusive_ptr<CMeasurement>(new Kind(std::move(owner)));
}

// Both object ratios are one class, told apart by their type.
utility::intrusive_ptr<CMeasurement> MakeObjectRatio(utility::intrusive_ptr<Study_C> owner, std::int32_t type)
{
    return utility::intrusive_ptr<CMeasurement>(new CMeasurementObjectRatio(std::move(owner), type));
}
}

void RegisterBoxMeasurementTypes()
{
    RegisterStoredMeasurementType(frames::ELLIPSE, &MakeKind<CMeasurementEllipse>);
    RegisterStoredMeasurementType(frames::ELLIPSE_MARKER, &MakeKind<CMeasurementEllipseMarker>);
    RegisterStoredMeasurementType(frames::AREA, &MakeKind<CMeasurementDensityArea>);
    RegisterStoredMeasurementType(frames::RECTANGLE, &MakeKind<CMeasurementRectangle>);
    // One function stands under both ratio types, so the type it receives is all that separates
    // the two objects.
    RegisterStoredMeasurementType(frames::ELLIPSE_RATIO, &MakeObjectRatio);
    RegisterStoredMeasurementType(frames::RECTANGLE_RATIO, &MakeObjectRatio);
}

}
