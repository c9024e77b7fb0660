#pragma once
// The image whose pixels the sharpen and soften filters of a view work on.
#include "core/events/intrusive_ptr.h"

class IFrameView;

namespace odm {
class Image;
}

namespace frames {

// The current image of an image view, the first slice of a section view's section (also of a
// curved reformation's transversal view), the image a curved reformation view's computation
// produces; null for other kinds of view and when the view has none.
utility::intrusive_ptr<odm::Image> FilterableImageOf(IFrameView& view);

}
