/*
 * Looks up the registered correlation between two series, passing them on in the order given; a
 * null series or absent registrations gives null, so callers must test the result.
 */
#include "workspace/SegmentCorrelation.h"

#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "objectmodel/CorrelationBase_C.h"

utility::intrusive_ptr<odm::CorrelationBase_C> FindSegmentCorrelation(const odm::Series* from, const odm::Series* to)
{
    if (!from || !to)
        return nullptr;
    state::Registrations* registrations = Global_C::Instance().GetRegistrations();
    return registrations ? registrations->FindCorrelation(from, to) : nullptr;
}
