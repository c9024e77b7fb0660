#pragma once
// A bounded queue of jobs (a function and one argument) run by a fixed set of worker threads.
// Producers block while the queue is full, or run the oldest job themselves; the owner can wait
// until every worker is idle. The workers start with the first job.
#include "platform/base/Types.h"

#include <deque>
#include <mutex>
#include <vector>

class WorkerThread;

class CWorkQueue {
public:
    using JobFunction = void (*)(void* argument);

    enum class WhenFull {
        Wait,         // block until a worker takes a job
        RunOldestJob, // run the oldest job on the calling thread first, then wait if still full
    };
    enum class Pump {
        None,
        SentMessages, // a user-interface thread keeps serving messages sent to its windows
    };

    // A negative capacity or worker count means the number of logical processors; 0 means 1.
    // `priority` is a THREAD_PRIORITY_... value for the workers.
    CWorkQueue(int capacity, int workers, int priority);
    // Waits until every job has run, then stops and joins the workers.
    virtual ~CWorkQueue();
    CWorkQueue(const CWorkQueue&) = delete;
    CWorkQueue& operator=(const CWorkQueue&) = delete;

    // Queues the job; always true. A job that throws is discarded with its exception.
    bool AddJob(JobFunction function, void* argument, WhenFull whenFull = WhenFull::Wait);
    // Runs the oldest job on the calling thread; false when the queue is empty.
    bool RunOneJob();
    // Returns when the workers were never started or every worker is idle; always true.
    bool WaitUntilIdle(Pump pump = Pump::None);

    int GetCapacity() const { return m_capacity; }
    int GetWorkerCount() const { return m_workerCount; }

private:
    struct Job {
        JobFunction function;
        void* argument;
    };
    struct IdleWorker {
        WorkerThread* thread;
        HANDLE wake; // auto-reset; made and owned by the worker, closed by the destructor
    };

    static void WorkerLoop(WorkerThread& thread, void* self);
    void StartWorkers();

    const int m_priority;
    const int m_capacity;
    const int m_workerCount;
    HANDLE m_space; // auto-reset: signalled when a job leaves while producers wait
    HANDLE m_idle;  // auto-reset: signalled each time a worker becomes idle

    std::recursive_mutex m_lock; // Guards everything below; jobs run without it.
    std::deque<Job> m_jobs;
    std::vector<IdleWorker> m_idleWorkers;
    int m_waitingProducers = 0;
    bool m_started = false;
    std::vector<WorkerThread*> m_workers; // owned until they end; deleted when auto-delete
};
