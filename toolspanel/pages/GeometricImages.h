#pragma once
// The images of a series that have a plane: the ones whose values and extent a segmentation
// covers.
#include "core/events/intrusive_ptr.h"

namespace odm {
class ImageList_C;
class Series;
}

namespace toolspanel {

// The series' images with plane geometry, in their order; none for a series without them or one
// that is not an image series.
utility::intrusive_ptr<odm::ImageList_C> GeometricImagesOf(const utility::intrusive_ptr<odm::Series>& series);

}
