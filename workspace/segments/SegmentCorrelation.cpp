#include "workspace/segments/SegmentCorrelation.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "objectmodel/CorrelationBase_C.h"

utility::intrusive_ptr<odm::CorrelationBase_C> FindSegmentCorrelation(const odm::Series* from, const odm::Series* to)
{
    if (!from || !to)
        return nullptr;
    // A lookup never makes the application state: without one there are no registrations.
    Global_C* global = Global_C::Existing();
    state::Registrations* registrations = global ? global->GetRegistrations() : nullptr;
    return registrations ? registrations->FindCorrelation(from, to) : nullptr;
}
