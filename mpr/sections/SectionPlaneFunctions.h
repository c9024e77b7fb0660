#pragma once
// What the sections do with planes and lines beside computing: carrying a plane through a
// correlation into another series, and putting a screen line's ends on whole pixels.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"

namespace odm {
class CorrelationBase_C;
}

namespace mpr {

// Maps the plane through the correlation's point mapping (nothing without one) and aligns its
// normal (AlignPlaneNormal). Three points of the plane are mapped: its base point and the points
// one unit further along the two in-plane vectors when given, else along the two coordinate axes
// other than the normal's largest component; the given vectors become the unit differences of
// the mapped points from the mapped base point.
void TransformSectionPlane(const utility::intrusive_ptr<odm::CorrelationBase_C>& correlation, zolib::Plane& plane,
                           zolib::Point3* firstVector = nullptr, zolib::Point3* secondVector = nullptr);

// Puts the ends of a line in view coordinates on whole pixels: a vertical line (x differing by
// less than 1e-4) gets one common x, the rounded x of an end within 1e-4 of it, else each end its
// own floor; a horizontal line the same with x and y exchanged; every other coordinate is
// floored after adding 1e-4.
void SnapLineToPixelGrid(zolib::Point2& first, zolib::Point2& second);

}
