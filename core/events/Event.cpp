/*
 * Keeps a per-thread list of running handler calls, by which unsubscription tells its own callback
 * from a call on another thread.
 */
#include "core/events/Event.h"

#include "core/events/ThreadLocal.h"
#include "core/events/handler_pack.h"

namespace events::detail {
namespace {

threadlocal::ThreadLocal<IntrusiveList<_CallEntry, _CallEntryTag>> t_callsInProgress;

}

_HandlerBase::~_HandlerBase()
{
    if (m_pack != nullptr)
        m_pack->Forget(*this);
}

void PushCallEntry(_CallEntry& entry)
{
    t_callsInProgress.Get().PushBack(entry);
}

bool PopCallEntryIfNaming(_CallEntry& entry, const void* subscription)
{
    // Null for a nested call, whose entry is never pushed, or once ClearCallEntryNaming has
    // unlinked the entry.
    if (entry.subscription == nullptr || entry.subscription != subscription)
        return false;
    t_callsInProgress.Get().Remove(entry);
    entry.subscription = nullptr;
    return true;
}

bool ClearCallEntryNaming(const void* subscription)
{
    auto& list = t_callsInProgress.Get();
    for (_CallEntry* entry = list.First(); entry != nullptr; entry = list.Next(*entry)) {
        if (entry->subscription == subscription) {
            list.Remove(*entry);
            entry->subscription = nullptr;
            return true;
        }
    }
    // On false, Unsubscribe waits for the calls that run on other threads.
    return false;
}

}
