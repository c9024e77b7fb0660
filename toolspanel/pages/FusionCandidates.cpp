#include "toolspanel/pages/FusionCandidates.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "views/base/ViewSelection.h"

namespace toolspanel {

bool CanFuseWith(const utility::intrusive_ptr<odm::SeriesBase_C>& base,
                 const utility::intrusive_ptr<odm::SeriesBase_C>& candidate)
{
    if (!base || !candidate || base == candidate)
        return false;
    Global_C* state = Global_C::Existing();
    state::Registrations* registrations = state != nullptr ? state->GetRegistrations() : nullptr;
    if (registrations == nullptr || !registrations->FindCorrelation(base.get(), candidate.get()))
        return false;
    // The fused series is resliced like a section of the base: it needs a selection a section
    // view can show.
    return views::BuildImageSelection(frames::ToKind(frames::ViewType::Section), candidate).series != nullptr;
}

}
