/*
 * Keeps timeouts as remaining times in one sorted list, so the front entry tells how long the
 * caller may wait. Elapse charges the ticks since the last look to the entries, and the scheduling
 * calls and PopDue run it first. The lock is recursive because they call Elapse while holding it.
 */
#include "studies/JobTimerList.h"

#include <algorithm>
#include <utility>

// m_lastTick calls the member m_ticks, as the parameter has been moved from; m_ticks must
// therefore stay declared before it.
JobTimerList::JobTimerList(TickCounter ticks) : m_ticks(std::move(ticks)), m_lastTick(m_ticks()) {}

std::uint32_t JobTimerList::Elapse()
{
    std::lock_guard guard(m_lock);
    const std::uint32_t tick = m_ticks();
    const std::uint32_t elapsed = tick - m_lastTick; // unsigned: the wrap is harmless
    m_lastTick = tick;
    // Taking the same amount from each entry, with a floor of 0, keeps the order: 5 and 30 become
    // 0 and 18 after 12 ticks.
    for (JobTimer& timer : m_timers)
        timer.remaining = timer.remaining > elapsed ? timer.remaining - elapsed : 0;
    return m_timers.empty() ? kNoLimit : m_timers.front().remaining;
}

// The caller holds the lock and has just run Elapse.
void JobTimerList::Insert(JobTimer timer)
{
    const auto after = std::find_if(m_timers.begin(), m_timers.end(), [&](const JobTimer& listed) {
        return listed.remaining > timer.remaining;
    });
    m_timers.insert(after, std::move(timer));
}

void JobTimerList::Schedule(std::uint32_t milliseconds, const utility::intrusive_ptr<CJob>& job)
{
    std::lock_guard guard(m_lock);
    const auto old = std::find_if(m_timers.begin(), m_timers.end(),
                                  [&](const JobTimer& listed) { return listed.job == job; });
    if (old != m_timers.end())
        m_timers.erase(old);
    // Must precede the insertion: with 300 ticks not yet counted, a new entry of 1000 would drop
    // to 700 at the next look.
    Elapse();
    Insert({milliseconds, kJobTimeout, job, {}});
}

void JobTimerList::ScheduleOperation(std::uint32_t milliseconds,
                                     const utility::intrusive_ptr<Operation>& operation)
{
    std::lock_guard guard(m_lock);
    Elapse();
    Insert({milliseconds, kOperationTimeout, {}, operation});
}

void JobTimerList::Remove(const utility::intrusive_ptr<CJob>& job)
{
    std::lock_guard guard(m_lock);
    std::erase_if(m_timers, [&](const JobTimer& listed) { return listed.job == job; });
}

void JobTimerList::RemoveOperation(const utility::intrusive_ptr<Operation>& operation)
{
    std::lock_guard guard(m_lock);
    std::erase_if(m_timers, [&](const JobTimer& listed) { return listed.operation == operation; });
}

std::optional<JobTimerList::JobTimer> JobTimerList::PopDue()
{
    std::lock_guard guard(m_lock);
    Elapse();
    if (m_timers.empty() || m_timers.front().remaining > kDueWithin)
        return std::nullopt;
    // Copied because the erase below removes the front entry too.
    JobTimer due = m_timers.front();
    std::erase_if(m_timers, [&](const JobTimer& listed) {
        // The null tests matter: an operation's entry has no job, so comparing empty jobs would
        // remove the timers of unrelated operations.
        return (due.job && listed.job == due.job) ||
               (due.operation && listed.operation == due.operation);
    });
    return due;
}

std::size_t JobTimerList::GetCount() const
{
    std::lock_guard guard(m_lock);
    return m_timers.size();
}
