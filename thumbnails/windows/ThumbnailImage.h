#pragma once
// The image whose kept graph a grid cell shows.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/Image.h"

struct ThumbObjectInfo;

namespace Thumbs {

// The item's own image; for an MPR item without one the middle image of the current image list
// of the series its first point group lies on (read under the lock of the object's owner); null
// when there is none.
utility::intrusive_ptr<odm::Image> ThumbnailImageOf(const ThumbObjectInfo& info);

}
