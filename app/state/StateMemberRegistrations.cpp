// The registration reads' answers before the registration tools keep a registration of theirs.
#include "app/state/StateMembers.h"

#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Series.h"

namespace state {

bool Registrations::HasCorrelation(const odm::Series*)
{
    return false;
}

std::vector<utility::intrusive_ptr<odm::Series>> Registrations::GetCorrelatedSeries(const odm::Series*)
{
    return {};
}

CRegistrationParams Registrations::GetAutomaticRegistrationParams()
{
    return {};
}

CRegistrationParams Registrations::GetManualRegistrationParams()
{
    return {};
}

}
