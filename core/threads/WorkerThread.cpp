/*
 * Runs one body function on a platform thread: Start creates it, Run sets the stored priority from
 * inside and then calls the body with the object and its context.
 */
#include "core/threads/WorkerThread.h"

#include "platform/threads/Threads.h"

WorkerThread::WorkerThread(Body body, void* context) : m_body(body), m_context(context) {}

WorkerThread::~WorkerThread()
{
    if (m_thread != nullptr)
        CloseHandle(m_thread);
}

bool WorkerThread::Start(int priority)
{
    if (m_thread != nullptr)
        return false;
    // Set before CreateThread, because Run may read it at once.
    m_priority = priority;
    m_thread = CreateThread(nullptr, 0, &WorkerThread::Run, this, 0, nullptr);
    return m_thread != nullptr;
}

DWORD WorkerThread::Run(LPVOID self)
{
    auto& thread = *static_cast<WorkerThread*>(self);
    // Raising above normal may be refused; the thread then runs at normal priority.
    SetThreadPriority(GetCurrentThread(), thread.m_priority);
    thread.m_body(thread, thread.m_context);
    return 0;
}
