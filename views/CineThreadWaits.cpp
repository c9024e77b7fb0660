#include "views/CineThreadWaits.h"

#include "studies/MessageDispatchWait.h"

#include <vector>

namespace views {

OwnedEvent MakeAutoResetEvent()
{
    return OwnedEvent(CreateEventW(nullptr, FALSE, FALSE, nullptr));
}

bool WaitServingSentMessages(HANDLE handle)
{
    return OnDemandLoad::detail::WaitForAnyWithMessageDispatch(std::vector<HANDLE>{handle}, INFINITE);
}

}
