#pragma once
// What the layer keeps for each thread that touches it: its id, the futex word its waits sleep
// on, its queue of procedure calls, and its thread object. Internal to the platform layer.
#include "platform/base/Types.h"
#include "platform/threads/Waker.h"

#include <deque>
#include <memory>
#include <mutex>

namespace platform {

class ThreadObject;

using ApcRoutine = void (*)(ULONG_PTR);

class ThreadState {
public:
    ThreadState();
    ~ThreadState();
    ThreadState(const ThreadState&) = delete;
    ThreadState& operator=(const ThreadState&) = delete;

    DWORD Id() const { return m_id; }
    Waker& WakerOf() { return m_waker; }

    // Any thread: queue a call to run in this thread's next alertable wait.
    void QueueApc(ApcRoutine routine, ULONG_PTR data);
    bool HasPendingApcs();
    // Owner thread only: runs every queued call, the ones queued meanwhile included.
    // Returns whether any ran.
    bool RunPendingApcs();

    // The object that handles to this thread refer to; made on first need.
    std::shared_ptr<ThreadObject> Object();
    void AdoptObject(std::shared_ptr<ThreadObject> object);

private:
    DWORD m_id;
    Waker m_waker;

    std::mutex m_apcLock;   // Guards m_apcs.
    std::deque<std::pair<ApcRoutine, ULONG_PTR>> m_apcs;

    std::shared_ptr<ThreadObject> m_object;   // Owner thread only.
};

// The calling thread's state, made on first use and destroyed when the thread ends, after the
// thread-exit callbacks have run.
ThreadState& CurrentThreadState();

}
