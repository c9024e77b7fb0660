#pragma once
// Which open series can be fused over a base series: the fusion page's fused-series list and
// the 3D page's fusion both ask it.
#include "core/events/intrusive_ptr.h"

namespace odm {
class SeriesBase_C;
}

namespace toolspanel {

// Whether `candidate` can be fused over `base`: another series, a registration from the base to
// it is stored, and a fusion view finds a selection of it to show. False for a null series.
bool CanFuseWith(const utility::intrusive_ptr<odm::SeriesBase_C>& base,
                 const utility::intrusive_ptr<odm::SeriesBase_C>& candidate);

}
