#pragma once
// The worker thread a work queue runs its loop on: one body function given the thread object,
// started once, with a stop request the body's loop tests. The background-loading worker
// class can stand in for it; until then this is the program's own.
#include "platform/base/Types.h"

#include <atomic>

class WorkerThread {
public:
    using Body = void (*)(WorkerThread& thread, void* context);

    WorkerThread(Body body, void* context);
    // Closes the thread handle. The thread must have ended (wait for GetThreadHandle()).
    virtual ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts the thread at `priority` (THREAD_PRIORITY_...). False when it cannot be made.
    bool Start(int priority);
    HANDLE GetThreadHandle() const { return m_thread; }

    void RequestStop() { m_stopRequested = true; }
    bool IsStopRequested() const { return m_stopRequested; }

    // The owner deletes the object once its thread has ended.
    bool IsAutoDelete() const { return m_autoDelete; }
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }

private:
    static DWORD Run(LPVOID self);

    Body m_body;
    void* m_context;
    int m_priority = 0;
    HANDLE m_thread = nullptr;
    std::atomic<bool> m_stopRequested{false};
    bool m_autoDelete = true;
};
