#pragma once
// The timed actions of the queue thread: a job's timeout (kind 1) or a network operation's
// timeout (kind 2), kept in ascending order of remaining time (equal times in the order of
// insertion). Remaining times count down by the ticks elapsed since the last look, so the
// counter's wrap is harmless. Has its own lock.
#include "core/events/intrusive_ptr.h"
#include "studies/CJob.h"

#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>

class JobTimerList {
public:
    // The millisecond tick counter; tests replace it.
    using TickCounter = std::function<std::uint32_t()>;
    static constexpr std::uint32_t kNoLimit = 0xFFFFFFFFu;
    // An entry this close to its end counts as due.
    static constexpr std::uint32_t kDueWithin = 10;

    enum Kind : std::int32_t { kJobTimeout = 1, kOperationTimeout = 2 };

    // A network operation that owns a job: its timeout handling cancels the operation's
    // network activity.
    class Operation : public counted_base<Operation> {
    public:
        virtual utility::intrusive_ptr<CJob> GetJob() = 0;
        // `timedOut` 1: a queued or running job gets state 3 (2 for type 5) and the network
        // activity is cancelled at once.
        virtual void HandleTimeout(std::int32_t timedOut) = 0;
    };

    struct JobTimer {
        std::uint32_t remaining = 0;
        std::int32_t kind = kJobTimeout;
        utility::intrusive_ptr<CJob> job;
        utility::intrusive_ptr<Operation> operation;
    };

    explicit JobTimerList(TickCounter ticks);

    // Counts the entries down; the first entry's remaining time, or kNoLimit.
    std::uint32_t Elapse();
    // Replaces the job's first timer by one of `milliseconds`.
    void Schedule(std::uint32_t milliseconds, const utility::intrusive_ptr<CJob>& job);
    // Adds a network operation's timeout.
    void ScheduleOperation(std::uint32_t milliseconds,
                           const utility::intrusive_ptr<Operation>& operation);
    // Removes every timer of the job, or of the operation.
    void Remove(const utility::intrusive_ptr<CJob>& job);
    void RemoveOperation(const utility::intrusive_ptr<Operation>& operation);
    // The first entry when it is due, with every other entry of its job or operation removed.
    std::optional<JobTimer> PopDue();
    std::size_t GetCount() const;

private:
    void Insert(JobTimer timer);

    TickCounter m_ticks;
    std::uint32_t m_lastTick;
    std::list<JobTimer> m_timers;
    mutable std::recursive_mutex m_lock;
};
