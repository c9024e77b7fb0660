#pragma once
// The series a shown slice belongs to, whichever form the slice takes.
#include "core/events/intrusive_ptr.h"

namespace odm {
class SeriesBase_C;
class VirtualSlice;
}

namespace views {

// The series of the placeholder, or of the image, the slice holds; null for an empty slice and
// for an image without series.
utility::intrusive_ptr<odm::SeriesBase_C> SeriesOfSlice(const odm::VirtualSlice& slice);
}
