#pragma once
// The objects behind handles and the process-wide table that maps handles to them.
// Internal to the platform layer.
//
// The tables of the layer live for the whole process and are never destroyed, so that a thread
// still running while the process exits never meets a destroyed table.
//
// Every object's state and its list of waiters are guarded by one process-wide lock, so that a
// wait for all of several objects can test and take them in one step. The lock is held only
// for a few instructions at a time; sleeping happens on each thread's own futex word.
#include "platform/base/Types.h"

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace platform {

class Waker;
class ThreadState;

std::mutex& ObjectLock();

class KernelObject {
public:
    virtual ~KernelObject() = default;

    // Under ObjectLock().
    virtual bool IsSignalled(DWORD thread) const = 0;
    // Under ObjectLock(): what a satisfied wait does to the object (reset, count down, own).
    virtual void Acquire(DWORD /*thread*/) {}
    // Under ObjectLock(), after IsSignalled answered yes: takes the object, or answers no when it
    // was taken meanwhile. Only an object shared with other processes can lose it between the
    // test and the take (another process takes it without our lock); the waiter then sleeps on.
    [[nodiscard]] virtual bool TryAcquire(DWORD thread)
    {
        Acquire(thread);
        return true;
    }
    // Objects of other processes cannot be taken together with ours in one step, so a wait for
    // all of several objects refuses them.
    virtual bool IsSharedWithOtherProcesses() const { return false; }
    // Some objects behind handles (shared memory) are not something to wait for.
    virtual bool IsWaitable() const { return true; }

    // Under ObjectLock().
    void AddWaiter(Waker* waker);
    void RemoveWaiter(Waker* waker);
    void NotifyWaiters();

private:
    std::vector<Waker*> m_waiters;
};

// What SetEvent and ResetEvent reach: the events of this process and the named ones shared with
// other processes.
class EventBase : public KernelObject {
public:
    // Under ObjectLock(). The caller wakes this process's waiters after a set.
    virtual void Set(bool signalled) = 0;
};

class EventObject final : public EventBase {
public:
    EventObject(bool manualReset, bool signalled) : m_manualReset(manualReset), m_signalled(signalled) {}
    bool IsSignalled(DWORD) const override { return m_signalled; }
    void Acquire(DWORD) override
    {
        if (!m_manualReset)
            m_signalled = false;
    }
    void Set(bool signalled) override { m_signalled = signalled; }

private:
    bool m_manualReset;
    bool m_signalled;
};

class SemaphoreObject final : public KernelObject {
public:
    SemaphoreObject(LONG initial, LONG maximum) : m_count(initial), m_maximum(maximum) {}
    bool IsSignalled(DWORD) const override { return m_count > 0; }
    void Acquire(DWORD) override { --m_count; }
    // False when the release would pass the maximum; the count is then unchanged.
    bool Release(LONG count, LONG* previous);

private:
    LONG m_count;
    LONG m_maximum;
};

class MutexObject final : public KernelObject {
public:
    explicit MutexObject(DWORD owner) : m_owner(owner), m_recursion(owner != 0 ? 1 : 0) {}
    bool IsSignalled(DWORD thread) const override { return m_owner == 0 || m_owner == thread; }
    void Acquire(DWORD thread) override
    {
        m_owner = thread;
        ++m_recursion;
    }
    // False when the caller does not own the mutex.
    bool Release(DWORD thread);

private:
    DWORD m_owner;
    unsigned m_recursion;
};

// A thread, signalled once it has ended. Holds the running thread's state while it runs.
class ThreadObject final : public KernelObject {
public:
    explicit ThreadObject(DWORD id) : m_id(id) {}
    bool IsSignalled(DWORD) const override { return m_ended; }

    // Under ObjectLock().
    DWORD Id() const { return m_id; }
    void SetId(DWORD id) { m_id = id; }
    DWORD ExitCode() const { return m_exitCode; }
    void SetExitCode(DWORD code) { m_exitCode = code; }
    ThreadState* RunningState() const { return m_ended ? nullptr : m_state; }
    DWORD SuspendCount() const { return m_suspendCount; }
    void SetSuspendCount(DWORD count) { m_suspendCount = count; }
    int Priority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    void Attach(ThreadState* state) { m_state = state; }
    void MarkEnded();

private:
    DWORD m_id;
    DWORD m_exitCode = 259;   // still active
    bool m_ended = false;
    ThreadState* m_state = nullptr;   // The thread clears it when it ends, under ObjectLock().
    DWORD m_suspendCount = 0;
    int m_priority = 0;
};

// Handles name objects through a process-wide table. A handle value is never reused, so a
// stale copy can only fail, never reach another object. The pseudo-handle of the current
// thread resolves to that thread's object.
HANDLE InsertHandle(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> LookUpHandle(HANDLE handle);

// Named events live in the interprocess module, which installs their maker here when it is
// linked. The name is UTF-8. Without a maker, named events fail with ERROR_NOT_SUPPORTED.
using NamedEventFactory = HANDLE (*)(bool manualReset, bool initialState, std::string_view name);
void InstallNamedEventFactory(NamedEventFactory factory);
NamedEventFactory InstalledNamedEventFactory();

template <typename T>
std::shared_ptr<T> LookUpHandleAs(HANDLE handle)
{
    return std::dynamic_pointer_cast<T>(LookUpHandle(handle));
}

}
