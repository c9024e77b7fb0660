#include "toolspanel/pages/FusionCandidates.h"

#include "objectmodel/SeriesBase_C.h"
#include "views/base/ViewSelection.h"

namespace toolspanel {

bool CanFuseWith(const utility::intrusive_ptr<odm::SeriesBase_C>& base,
                 const utility::intrusive_ptr<odm::SeriesBase_C>& candidate)
{
    // The fused series is resliced like a section of the base: the views' fusion menu offers the
    // same series.
    return views::IsFusableWith(base, candidate);
}

}
