#pragma once
// Waits until every one of a set of events is signalled while messages sent to the calling
// thread keep being delivered; posted messages stay queued.
#include "platform/threads/Synchronization.h"

#include <vector>

namespace OnDemandLoad::detail {

// A failed wait ends the wait at once.
void WaitWithMessageDispatch(std::vector<HANDLE> events);
// Waits until one of the events is signalled, at most `milliseconds` (INFINITE: without limit),
// while messages sent to the calling thread keep being delivered. Whether an event came.
bool WaitForAnyWithMessageDispatch(const std::vector<HANDLE>& events, DWORD milliseconds);

}
