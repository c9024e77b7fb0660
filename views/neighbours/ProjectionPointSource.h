#pragma once
// The answer of the projection services for one pixel of a projection image.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point3.h"

namespace odm {
class Image;
class Series;
}

namespace views {

// What a rotating intensity projection tells of one of its pixels: the patient point it comes
// from and the object it lies in (a located image, or else a series).
struct ProjectionPointSource {
    // Patient millimetres.
    zolib::Point3 point;
    // The located image the point lies in; null when the source is a whole series.
    utility::intrusive_ptr<odm::Image> image;
    utility::intrusive_ptr<odm::Series> series;
};

}
