// The registration reads' answers before the registration tools keep a registration of theirs.
#include "app/state/StateMembers.h"

#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Series.h"

namespace state {

CRegistrationParams Registrations::GetAutomaticRegistrationParams()
{
    return {};
}

CRegistrationParams Registrations::GetManualRegistrationParams()
{
    return {};
}

}
