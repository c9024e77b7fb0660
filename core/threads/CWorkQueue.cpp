#include "core/threads/CWorkQueue.h"

#include "core/threads/ProcessorTopology.h"
#include "core/threads/WorkerThread.h"
#include "platform/threads/Threads.h"
#include "platform/window/MessageFunctions.h"

#include <algorithm>

namespace {

int ResolveCount(int requested)
{
    if (requested < 0)
        return static_cast<int>(std::max<std::uint64_t>(1, GetLogicalProcessorCount()));
    return std::max(requested, 1);
}

// Waits for `handle` up to `milliseconds`, dispatching messages sent to this thread's windows
// meanwhile. True when the handle was signalled.
bool WaitServingSentMessages(HANDLE handle, DWORD milliseconds)
{
    const DWORD result = MsgWaitForMultipleObjectsEx(1, &handle, milliseconds, QS_SENDMESSAGE, 0);
    if (result == WAIT_OBJECT_0)
        return true;
    if (result == WAIT_OBJECT_0 + 1) {
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    }
    return false;
}

}

CWorkQueue::CWorkQueue(int capacity, int workers, int priority)
    : m_priority(priority),
      m_capacity(ResolveCount(capacity)),
      m_workerCount(ResolveCount(workers)),
      m_space(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_idle(CreateEventW(nullptr, FALSE, FALSE, nullptr))
{
}

CWorkQueue::~CWorkQueue()
{
    WaitUntilIdle(Pump::None);
    std::vector<IdleWorker> idle;
    {
        const std::lock_guard lock(m_lock);
        idle = m_idleWorkers;
        m_idleWorkers.clear();
    }
    for (const IdleWorker& worker : idle) {
        worker.thread->RequestStop();
        SetEvent(worker.wake);
        const HANDLE thread = worker.thread->GetThreadHandle();
        // First serve messages sent to this thread, which a worker's job may be waiting on.
        while (!WaitServingSentMessages(thread, 100)) {
            if (WaitForSingleObject(thread, 0) == WAIT_OBJECT_0)
                break;
        }
        WaitForSingleObject(thread, INFINITE);
        if (worker.thread->IsAutoDelete())
            delete worker.thread;
        CloseHandle(worker.wake);
    }
    CloseHandle(m_space);
    CloseHandle(m_idle);
}

void CWorkQueue::StartWorkers()
{
    const std::lock_guard lock(m_lock);
    if (m_started)
        return;
    m_started = true;
    for (int i = 0; i < m_workerCount; ++i) {
        auto* worker = new WorkerThread(&CWorkQueue::WorkerLoop, this);
        if (!worker->Start(m_priority)) {
            // The queue runs on the workers that could be made; waiting for idle counts those.
            delete worker;
            continue;
        }
        m_workers.push_back(worker);
    }
}

bool CWorkQueue::AddJob(JobFunction function, void* argument, WhenFull whenFull)
{
    if (!m_started)
        StartWorkers();
    std::unique_lock lock(m_lock);
    if (static_cast<int>(m_jobs.size()) >= m_capacity && whenFull == WhenFull::RunOldestJob) {
        lock.unlock();
        RunOneJob();
        lock.lock();
    }
    while (static_cast<int>(m_jobs.size()) >= m_capacity) {
        ResetEvent(m_space);
        ++m_waitingProducers;
        lock.unlock();
        WaitForSingleObject(m_space, INFINITE);
        lock.lock();
        --m_waitingProducers;
    }
    HANDLE wake = nullptr;
    if (!m_idleWorkers.empty()) {
        wake = m_idleWorkers.front().wake;
        m_idleWorkers.erase(m_idleWorkers.begin());
    }
    m_jobs.push_back({function, argument});
    lock.unlock();
    if (wake != nullptr)
        SetEvent(wake);
    return true;
}

bool CWorkQueue::RunOneJob()
{
    Job job{};
    {
        const std::lock_guard lock(m_lock);
        if (m_jobs.empty())
            return false;
        job = m_jobs.front();
        m_jobs.pop_front();
        // Every job that leaves wakes one waiting producer. Waking only when the queue was
        // full before would lose a wake-up: with two producers waiting, two jobs leaving before
        // the first producer re-fills the queue would wake only one of them, and the other
        // would wait with room in the queue until it fills again, perhaps never.
        if (m_waitingProducers > 0)
            SetEvent(m_space);
    }
    try {
        job.function(job.argument);
    } catch (...) {
        // A job reports its own failures; one that throws must not end the worker that ran it.
    }
    return true;
}

bool CWorkQueue::WaitUntilIdle(Pump pump)
{
    for (;;) {
        {
            const std::lock_guard lock(m_lock);
            if (!m_started || static_cast<int>(m_idleWorkers.size()) == static_cast<int>(m_workers.size()))
                return true;
        }
        if (pump == Pump::SentMessages)
            WaitServingSentMessages(m_idle, 100);
        else
            WaitForSingleObject(m_idle, 100);
    }
}

void CWorkQueue::WorkerLoop(WorkerThread& thread, void* self)
{
    auto& queue = *static_cast<CWorkQueue*>(self);
    const HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    while (!thread.IsStopRequested()) {
        if (queue.RunOneJob())
            continue;
        {
            const std::lock_guard lock(queue.m_lock);
            // A job may have arrived between the look and taking the lock: run it first, so a
            // parked worker never leaves a job behind.
            if (!queue.m_jobs.empty())
                continue;
            queue.m_idleWorkers.push_back({&thread, wake});
            SetEvent(queue.m_idle);
        }
        WaitForSingleObject(wake, INFINITE);
    }
}
