#pragma once
// The answer of the projection services for one pixel of a projection image.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point3.h"
#include "views/services/ViewServices.h"

namespace odm {
class Image;
class Series;
}

struct views::ViewServices::ProjectionPointSource {
    // Patient millimetres.
    zolib::Point3 point;
    // The located image the point lies in; null when the source is a whole series.
    utility::intrusive_ptr<odm::Image> image;
    utility::intrusive_ptr<odm::Series> series;
};
