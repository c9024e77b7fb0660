#pragma once
// What a dragged thumbnail carries, as the frames' drop on a main-frame view reads it.
#include "frames/neighbours/ThumbnailPalettes.h"

class DragThumbItem;

namespace thumbnails {

// The item's series, key object selection and image from its getters, and a slice made for it:
// of its image, else of its virtual image, else, for a key-object item, one standing for the
// whole selection. An item that names none of these carries nothing.
DroppedThumbItem DescribeDragItem(const DragThumbItem& item);

}
