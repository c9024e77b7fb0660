#include "core/events/AllertableWait.h"

#include "platform/threads/Synchronization.h"

#include <algorithm>
#include "platform/window/MessageFunctions.h"

namespace events::detail {

_AllertableWait::_AllertableWait(std::function<bool()> predicate)
    : m_predicate(std::move(predicate)), m_domain(domain::Current())
{
}

void _AllertableWait::Wait()
{
    // The event is auto-reset and shared with every other wait of the thread; each wake runs
    // the queue and tests the predicate again, so a wake meant for another purpose loses nothing.
    // A thread always sleeps on its own domain's event: an auto-reset event of another thread
    // would wake only one of several waiters.
    const utility::intrusive_ptr<domain> mine = domain::Current();
    const utility::intrusive_ptr<_AlertableWaitEvent> event = mine->WaitEvent();
    const HANDLE wake = event->Handle();
    {
        std::lock_guard guard(m_mutex);
        m_waiters.push_back(mine);
    }
    struct Leave {
        _AllertableWait& wait;
        const utility::intrusive_ptr<domain>& mine;
        ~Leave()
        {
            std::lock_guard guard(wait.m_mutex);
            const auto found = std::find(wait.m_waiters.begin(), wait.m_waiters.end(), mine);
            if (found != wait.m_waiters.end())
                wait.m_waiters.erase(found);
        }
    } leave{*this, mine};
    for (;;) {
        RunQueuedCalls();
        if (m_predicate())
            return;
        while (MsgWaitForMultipleObjectsEx(1, &wake, INFINITE, QS_SENDMESSAGE, 0) == WAIT_OBJECT_0 + 1) {
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        }
    }
}

void _AllertableWait::Wake()
{
    std::vector<utility::intrusive_ptr<domain>> waiters;
    {
        std::lock_guard guard(m_mutex);
        waiters = m_waiters;
    }
    m_domain->WaitEvent()->Signal();
    for (const auto& waiter : waiters) {
        if (waiter != m_domain)
            waiter->WaitEvent()->Signal();
    }
}

}
