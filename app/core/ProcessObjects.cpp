#include "app/core/ProcessObjects.h"

#include "core/events/domain.h"
#include "core/threads/ProcessorTopology.h"

#include <omnithread.h>

void SetUpProcessObjects()
{
    // A failed query is repeated by the first reader of the counts.
    QueryProcessorTopology();
    // The starting thread's wait event, which it uses whenever it waits for a call it sent to
    // another thread. Its event domain is left to its first use: the domain owns a window, and
    // no window may exist before the program has chosen its display host.
    events::detail::ThreadWaitEvent();
    // omnithread sets itself up from the initialiser its header puts into this unit.
}
