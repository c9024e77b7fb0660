#include "core/events/AllertableWait.h"

#include "platform/threads/Synchronization.h"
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
    const utility::intrusive_ptr<_AlertableWaitEvent> event = m_domain->WaitEvent();
    const HANDLE wake = event->Handle();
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
    m_domain->WaitEvent()->Signal();
}

}
