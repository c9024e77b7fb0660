#pragma once
// The planes of section views as the segments and the orthogonal linker make them: the planes of
// the standard orientations, the snap of a nearly standard plane, and a plane carried through a
// correlation.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"

#include <cstdint>

namespace odm {
class CorrelationBase_C;
}

// The plane of standard orientation 1 (normal (0, 0, 1)), 2 (normal (1, 0, 0)) or 3 (normal
// (0, -1, 0)) through the point; any other orientation gives the empty plane.
zolib::Plane MakeStandardSectionPlane(std::int32_t orientation, const zolib::Point3& point);
// The plane with its normal made exactly a standard orientation (either sign) when every
// component lies within 0.01 of it, through the plane's point nearest the origin; any other plane
// unchanged.
zolib::Plane SnapToStandardPlane(const zolib::Plane& plane);
// Carries a section plane (and the two line points when given) through the correlation; a null
// correlation leaves them as they are.
void TransformSectionPlane(const utility::intrusive_ptr<odm::CorrelationBase_C>& correlation, zolib::Plane& plane,
                           zolib::Point3* first, zolib::Point3* second);
