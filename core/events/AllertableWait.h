#pragma once
// A wait for a condition on the calling thread that keeps running the calls queued for the
// thread and dispatching messages sent to its windows. Whoever makes the condition true wakes
// the waiter with Wake(). Several threads may wait on one wait at once: each sleeps on its own
// domain's wait event and Wake() signals every one of them.
#include "core/events/domain.h"

#include <functional>
#include <mutex>
#include <vector>

namespace events::detail {

class _AllertableWait final : public counted_base<_AllertableWait> {
public:
    // The wait belongs to the calling thread's domain.
    explicit _AllertableWait(std::function<bool()> predicate);

    // Returns once the predicate is true.
    void Wait();
    // Any thread: makes the waiter test its predicate again.
    void Wake();

private:
    std::function<bool()> m_predicate;
    utility::intrusive_ptr<domain> m_domain;

    std::mutex m_mutex;   // Guards m_waiters.
    std::vector<utility::intrusive_ptr<domain>> m_waiters;   // domains of the threads waiting now
};

}
