#pragma once
// A real worker thread for the dialogs that watch one: made suspended, as the dialogs' callers
// make theirs, its work runs the jobs the test hands it, one at a time on its own thread, until
// the test lets it end.
#include "platform/threads/Synchronization.h"
#include "platform/threads/Threads.h"
#include "platform/window/MessageFunctions.h"
#include "studies/CWorkerThread.h"
#include "studies/MessageDispatchWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>

namespace dialogtest {

inline constexpr DWORD kLongEnough = 10000; // ms; a step that takes longer has failed

class JobWorker {
public:
    JobWorker()
    {
        thread.deleteAfterWait = false;
        const bool started = thread.Start(
            [this]() -> std::intptr_t {
                for (;;) {
                    if (WaitForSingleObject(m_go, kLongEnough) != WAIT_OBJECT_0)
                        return -1;
                    ResetEvent(m_go);
                    if (m_quit)
                        return 0;
                    std::function<void()> job;
                    {
                        const std::lock_guard lock(m_jobLock);
                        job = std::move(m_job);
                    }
                    if (job)
                        job();
                    SetEvent(m_jobDone);
                }
            },
            [this] { ++cancels; }, true);
        EXPECT_TRUE(started);
    }
    ~JobWorker()
    {
        m_quit = true;
        SetEvent(m_go);
        // A dialog that never showed left the thread suspended; the destructor would wait for ever.
        if (thread.m_hThread != nullptr)
            ::ResumeThread(thread.m_hThread);
        if (thread.m_hThread != nullptr)
            WaitForSingleObject(thread.m_hThread, kLongEnough);
        CloseHandle(m_go);
        CloseHandle(m_jobDone);
    }
    JobWorker(const JobWorker&) = delete;
    JobWorker& operator=(const JobWorker&) = delete;

    // Runs `job` on the worker thread and waits for it.
    bool Run(std::function<void()> job)
    {
        Begin(std::move(job));
        return WaitForJob();
    }
    // Hands `job` to the worker thread without waiting.
    void Begin(std::function<void()> job)
    {
        {
            const std::lock_guard lock(m_jobLock);
            m_job = std::move(job);
        }
        ResetEvent(m_jobDone);
        SetEvent(m_go);
    }
    // Waits for the job handed over last. Messages the job sends to this thread's windows are
    // answered meanwhile, one sent before the wait too; posted ones stay queued for the dialog's
    // own loop.
    bool WaitForJob() { return OnDemandLoad::detail::WaitForAnyWithMessageDispatch({m_jobDone}, kLongEnough); }
    // Ends the work and waits until the thread has set its done flag.
    bool Finish()
    {
        m_quit = true;
        SetEvent(m_go);
        return thread.m_hThread != nullptr && WaitForSingleObject(thread.m_hThread, kLongEnough) == WAIT_OBJECT_0 &&
               thread.done;
    }

    CWorkerThread thread{nullptr, nullptr};
    std::atomic<int> cancels{0};

private:
    HANDLE m_go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE m_jobDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> m_quit{false};
    std::mutex m_jobLock;
    std::function<void()> m_job;
};

}
