#pragma once
// The main frame's manager of background study loading: the retrieval job lists with the timed
// actions of the queue thread, the job listeners, the suspend count of the study loader and the
// background flag.
//
// Built so far: the job side. The queue thread and the study loader are still to come; until
// then the wake event is a counter the queue thread will wait on.
#include "core/events/intrusive_ptr.h"
#include "studies/CJob.h"
#include "studies/CJobQueue.h"
#include "studies/JobTimerList.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

class CQueueManager {
public:
    using JobPtr = utility::intrusive_ptr<CJob>;
    // Takes its own reference to the job (may be empty).
    using JobCallback = void (*)(void* userData, std::int32_t event, JobPtr job);

    // Job events.
    static constexpr std::int32_t kReplyExtended = 0;   // a reply timed out, 10 s more given
    static constexpr std::int32_t kActiveListChanged = 1;
    static constexpr std::int32_t kLoaderJobEnded = 3;
    static constexpr std::uint32_t kReplyExtension = 10000;
    // Sent when the loader enters background mode.
    static constexpr std::int32_t kObjectDisplayChanged = 126;

    // `ticks`: the millisecond tick counter of the timers; the system's when empty.
    explicit CQueueManager(JobTimerList::TickCounter ticks = {});
    virtual ~CQueueManager();
    CQueueManager(const CQueueManager&) = delete;
    CQueueManager& operator=(const CQueueManager&) = delete;

    // A null callback does nothing; the same three values are kept once.
    void AddListener(std::int32_t event, JobCallback callback, void* userData);
    // Clears the first equal record; harmless when there is none.
    void RemoveListener(std::int32_t event, JobCallback callback, void* userData);
    // Calls, in registration order and under the listener lock, every record of `event`.
    void FireEvent(std::int32_t event, const JobPtr& job);

    // Takes every due timer in turn (queue thread, after its wait timed out).
    void ProcessDueTimers();
    // Requeues a job that may still go on, otherwise moves it to the finished list.
    void FinishJob(const JobPtr& job);
    // Takes the job out of the active list; a waiting job counts as completed, its outstanding
    // results go, and unless `keepOut` it joins the finished list. Fires event 1.
    void MoveToFinished(const JobPtr& job, bool keepOut);
    void RequeueJob(const JobPtr& job, bool ignorePriority);

    // The user keeps working while studies open. Setting it sends ObjectDisplayChanged without
    // arguments to every receiver.
    void SetBackgroundMode(bool background);
    [[nodiscard]] bool IsBackgroundMode();

    // Wakes the queue thread to recompute its waiting time.
    void SetWakeEvent() { m_wakeCount.fetch_add(1); }
    [[nodiscard]] std::uint32_t WakeCount() const { return m_wakeCount.load(); }

    // Guards both job lists. Re-entrant, as the job listeners may add jobs.
    std::recursive_mutex jobLock;
    CJobQueue activeJobs;
    CJobQueue finishedJobs;
    JobTimerList timers;
    // While above zero the study loader starts no further study; changed atomically.
    std::atomic<std::int32_t> suspendCount{0};

private:
    struct JobListener {
        std::int32_t event = 0;
        JobCallback callback = nullptr;
        void* userData = nullptr;
    };

    std::recursive_mutex m_listenerLock;
    std::vector<JobListener> m_listeners;
    bool m_listenersToCompact = false;
    std::atomic<std::uint32_t> m_wakeCount{0};
    std::mutex m_backgroundLock;
    bool m_background = false;
};
