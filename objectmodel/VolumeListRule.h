#pragma once
// The rule by which a list of images with plane geometry is narrowed to the images that form one
// consistent volume. The series applies it to its whole geometric list and to the geometric
// list of each stack, so that both volumes agree on what belongs together.
#include "core/events/intrusive_ptr.h"

namespace odm {

class ImageList_C;

// The images of `source` (a geometric list, in its order) that are single-frame and match the
// first of them in rows, columns, both pixel spacings (exactly; NaN never matches), SOP class and
// plane normal (within 1e-6 radians), keeping only the first image of each exact plane position.
// The result keeps the source order; it is empty for a null or empty source. Takes each image's
// lock briefly; call it with no image lock held.
utility::intrusive_ptr<ImageList_C> BuildVolumeImageList(const ImageList_C* source);
}
