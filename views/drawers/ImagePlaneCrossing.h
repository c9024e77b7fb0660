#pragma once
// Where an image lies in another plane: the cut-line and reference-line drawers carry the corners
// of an image into the frame of reference of a view (through a correlation between the two series
// when there is one) and meet the image's four edges with the view's plane.
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"

#include <array>
#include <optional>
#include <utility>

class ImagePlaneGeometry;

namespace odm {
class CorrelationBase_C;
class Image;
}

namespace views {

// An image whose edges the drawers meet with a view's plane: not a localizer, with a valid plane
// geometry. False for null.
bool IsCrossableImage(const odm::Image* image);

// The image's normalised corners (0,0), (0,1), (1,0), (1,1) in patient space, each carried
// through `correlation` when it is given; nothing when the geometry is not valid, its plane has
// no normal, or a corner (also after the correlation) is not finite.
std::optional<std::array<zolib::Point3, 4>> ImageCornersInView(const ImagePlaneGeometry& geometry,
                                                               const odm::CorrelationBase_C* correlation);

// The edges (0,0)-(0,1), (0,0)-(1,0), (1,1)-(0,1) and (1,1)-(1,0) met with `plane` in that order:
// every edge that meets it counts once (crossing it, ending on it or lying in it) with its meeting
// point. The two points when exactly two edges meet the plane, else nothing: an image parallel to
// the plane, or a plane through two opposite corners, gives none; a plane touching one corner
// gives that corner twice.
std::optional<std::pair<zolib::Point3, zolib::Point3>> CrossCornersWithPlane(
    const std::array<zolib::Point3, 4>& corners, const zolib::Plane& plane);
}
